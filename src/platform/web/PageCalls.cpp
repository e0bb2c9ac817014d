// What the page calls in the game (web/page.js): the screen's size, the back gesture, and the
// questions tests and the console ask of the running game. Main thread, between frames.
#include <SDL.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Accelerometer.h"
#include "platform/prefs/Prefs.h"
#include "platform/run/ActiveWindow.h"

namespace {

// The text a call returns lives until the next call; the page copies it at once.
const char* Returned(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

nlohmann::json DumpScenes() {
  nlohmann::json out;
  out["scenes"] = nlohmann::json::array();
  for (Scene* s : SceneManager::LoadedScenes()) {
    if (s) out["scenes"].push_back(SceneFile::Dump(*s));
  }
  return out;
}

void PushKey(SDL_Keycode key, Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

}  // namespace

extern "C" {

// The canvas's size in CSS pixels; the window follows, drawing at the device's pixel ratio.
EMSCRIPTEN_KEEPALIVE void glassful_page_resize(int width, int height) {
  if (SDL_Window* window = ActiveWindow()) SDL_SetWindowSize(window, width, height);
}

// The browser's back gesture is the phone's back key (down and up: one press).
EMSCRIPTEN_KEEPALIVE void glassful_page_back() {
  PushKey(SDLK_AC_BACK, SDL_KEYDOWN);
  PushKey(SDLK_AC_BACK, SDL_KEYUP);
}

EMSCRIPTEN_KEEPALIVE const char* glassful_page_scene() { return Returned(SceneManager::GetActiveScene()->name()); }

EMSCRIPTEN_KEEPALIVE const char* glassful_page_dump_scene() { return Returned(DumpScenes().dump()); }

EMSCRIPTEN_KEEPALIVE int glassful_page_pref(const char* key) { return Prefs::GetInt(key); }
EMSCRIPTEN_KEEPALIVE int glassful_page_has_pref(const char* key) { return Prefs::HasKey(key) ? 1 : 0; }

// A small summary of the game as it stands: the scene and what the tilt reads.
EMSCRIPTEN_KEEPALIVE const char* glassful_page_state() {
  nlohmann::json state;
  state["scene"] = SceneManager::GetActiveScene()->name();
  const Vector3 tilt = Accelerometer::Current();
  state["tilt"] = {tilt.x, tilt.y, tilt.z};
  state["tiltSource"] = Accelerometer::SourceName();
  return Returned(state.dump());
}

}  // extern "C"
