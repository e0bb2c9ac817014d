// The browser build's entry point, in place of main.cpp: the page passes the command-line
// flags it read from its address, the run is set up as on the desktop, and then the browser's
// animation frames drive it one frame each, so nothing ever blocks the page.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/run/Options.h"
#include "platform/runtime/Runner.h"
#include "platform/run/PageBridge.h"

namespace {

std::unique_ptr<Runner::Session> g_session;
long long g_framesDone = 0;  // kept here too: a finished session has no state left to ask
bool g_scripted = false;

// What each of the last frames cost the page, in milliseconds of the main thread's time.
constexpr std::size_t kKeptFrameCosts = 1200;
std::vector<double> g_frameCosts;
std::size_t g_nextFrameCost = 0;

void KeepFrameCost(double milliseconds) {
  if (g_frameCosts.size() < kKeptFrameCosts) {
    g_frameCosts.push_back(milliseconds);
  } else {
    g_frameCosts[g_nextFrameCost] = milliseconds;
  }
  g_nextFrameCost = (g_nextFrameCost + 1) % kKeptFrameCosts;
}

// Log lines go to the console at their own level, so only an error shows as one.
void LogToConsole(LogLevel level, std::string_view message) {
  const std::string line = std::string("[") + Log::LevelTag(level) + "] " + std::string(message);
  glassful_page_log(static_cast<int>(level), line.c_str());
}

void Frame() {
  const double start = emscripten_get_now();
  const bool ran = g_session->Step();
  if (ran) KeepFrameCost(emscripten_get_now() - start);
  if (!ran) {
    emscripten_cancel_main_loop();
    // The player's quit ends the run and the page leaves the game. Otherwise the run's state
    // stays as the last frame left it, for the page to look at: when its frames ran out, and
    // when a script (a test, a demo) quit.
    const bool quit = Application::QuitRequested();
    const bool leave = quit && !g_scripted;
    if (leave) g_session->Finish();
    glassful_page_stopped(static_cast<int>(g_framesDone), quit ? 1 : 0, leave ? 1 : 0);
    return;
  }
  g_framesDone = g_session->FramesDone();
  if (g_framesDone == 1) glassful_page_first_frame();
}

}  // namespace

// Frames run so far, for the page.
extern "C" EMSCRIPTEN_KEEPALIVE int glassful_page_frames_done() {
  return static_cast<int>(g_framesDone);
}

// The kept frame costs, oldest first, as a JSON array (the text lives until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* glassful_page_frame_costs() {
  static std::string text;
  text = "[";
  for (std::size_t i = 0; i < g_frameCosts.size(); ++i) {
    const std::size_t at = g_frameCosts.size() < kKeptFrameCosts ? i : (g_nextFrameCost + i) % kKeptFrameCosts;
    if (i > 0) text += ",";
    text += std::to_string(g_frameCosts[at]);
  }
  text += "]";
  return text.c_str();
}

int main(int argc, char** argv) {
  Log::SetSink(LogToConsole);
  Options options;
  std::string error;
  if (!CommandLine::Parse(argc, argv, options, error)) {
    Log::Error(error);
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  g_scripted = !options.script.empty();
  int exitCode = 0;
  g_session = Runner::Session::Start(options, exitCode);
  if (!g_session) {
    glassful_page_stopped(0, 0, 0);
    return exitCode;
  }
  // 0 frames a second: the browser's animation frames, at the display's own rate.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
