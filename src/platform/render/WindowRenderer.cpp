/*
 * Creates the SDL renderer for a window and finds out whether it ends up drawing on the CPU.
 * CreateWindowRenderer tries the choices from best to plainest; InspectRenderer then asks SDL and,
 * for OpenGL, matches the driver's own name against known software rasterisers.
 */
#include "platform/render/WindowRenderer.h"

#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cctype>

namespace render {

namespace {

std::string Lowercase(std::string_view text) {
  std::string out(text);
  // The unsigned char matters: tolower is undefined for negative values, which a plain char can
  // hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// GL_RENDERER of the current context, or "" without one.
std::string CurrentGlRenderer() {
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // Looked up at run time through SDL, so the program need not link against an OpenGL library.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// The match is exact and case-sensitive; on false `out` keeps its old value, so a caller can
// preset a default.
bool ParseWindowDrawing(std::string_view text, WindowDrawing& out) {
  if (text == "auto") out = WindowDrawing::Auto;
  else if (text == "cpu") out = WindowDrawing::Cpu;
  else if (text == "gpu") out = WindowDrawing::Gpu;
  else return false;
  return true;
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
#ifdef __linux__
  std::error_code ec;
  for (const char* node : {"dri", "nvidiactl", "nvidia0", "mali0", "kgsl-3d0", "galcore"}) {
    // The error_code overload does not throw; a node that cannot be examined counts as absent.
    if (std::filesystem::exists(devices / node, ec)) return true;
  }
  return false;
#else
  (void)devices;
  return true;
#endif
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, WindowDrawing drawing) {
  if (drawing != WindowDrawing::Gpu && !HasGraphicsDevice()) {
    // Left to itself SDL would make a hidden OpenGL context to choose how to show the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // If even this fails, the general attempts below still run.
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return renderer;
  }
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                             SDL_RENDERER_SOFTWARE};
  // Vsync comes first because some systems refuse it; the same request without it follows before
  // software is accepted.
  for (Uint32 flags : attempts) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  }
  return nullptr;
}

bool NamesSoftwareRasteriser(std::string_view glRenderer) {
  // Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), Apple's and Microsoft's
  // software renderers ("Apple Software Renderer", "GDI Generic").
  const std::string name = Lowercase(glRenderer);
  // The words are lower case to match the lowered name: "Apple Software Renderer" is found by
  // "software".
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

RendererFacts InspectRenderer(SDL_Renderer* renderer) {
  RendererFacts facts;
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return facts;
  facts.name = info.name ? info.name : "";
  // SDL's own software renderer settles the answer, so no OpenGL context is asked about.
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    facts.software = true;
    return facts;
  }
  // A prefix test, so that "opengl" and "opengles2" both pass. Other accelerated renderers keep
  // software false and an empty glRenderer.
  if (facts.name.rfind("opengl", 0) == 0) {
    facts.glRenderer = CurrentGlRenderer();
    facts.software = NamesSoftwareRasteriser(facts.glRenderer);
  }
  return facts;
}

}  // namespace render
