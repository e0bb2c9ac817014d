#include "platform/engine/LibraryMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/engine/Log.h"

namespace {

// The thread that installed the handlers: the log is that thread's alone, so what a library
// says on another thread (an audio callback) is dropped.
std::thread::id& LoggingThread() {
  static std::thread::id id;
  return id;
}

void Pass(const char* library, const char* format, va_list args) {
  if (std::this_thread::get_id() != LoggingThread()) return;
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  Log::Debug(std::string(library) + ": " + text);
}

extern "C" void AlsaMessage(const char*, int, const char*, int, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Pass("ALSA", format, args);
  va_end(args);
}

extern "C" void WaylandMessage(const char* format, va_list args) { Pass("Wayland", format, args); }

// The library's function `name`, with the library loaded for good; null when it is missing
// (and always in the browser, where SDL loads no such library).
void* Function(const char* soname, const char* name) {
#ifdef __EMSCRIPTEN__
  (void)soname;
  (void)name;
  return nullptr;
#else
  void* library = dlopen(soname, RTLD_NOW | RTLD_GLOBAL);
  return library ? dlsym(library, name) : nullptr;
#endif
}

}  // namespace

namespace LibraryMessages {

void RouteAlsaToLog() {
  [[maybe_unused]] static const bool routed = [] {
    LoggingThread() = std::this_thread::get_id();
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(Function("libasound.so.2", "snd_lib_error_set_handler"));
    return set && set(AlsaMessage) == 0;
  }();
}

void RouteWaylandToLog() {
  [[maybe_unused]] static const bool routed = [] {
    LoggingThread() = std::this_thread::get_id();
    using Handler = void (*)(const char*, va_list);
    auto set = reinterpret_cast<void (*)(Handler)>(Function("libwayland-client.so.0", "wl_log_set_handler_client"));
    if (set) set(WaylandMessage);
    return set != nullptr;
  }();
}

}  // namespace LibraryMessages
