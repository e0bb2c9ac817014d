#pragma once
// Choosing how a window's frames are drawn. On a real GPU the renderer draws every picture
// itself. Where the renderer is software in the end (SDL's own software renderer, or OpenGL on
// a CPU rasteriser such as Mesa's llvmpipe), every blended full-screen layer costs a pass over
// all pixels through a general-purpose pipeline; there the frame is drawn by SoftRaster into
// memory instead and handed to the renderer as one picture.
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace render {

enum class WindowDrawing {
  Auto,  // on the CPU where the renderer is software, else through the renderer
  Cpu,   // always on the CPU, shown as one picture
  Gpu,   // always through the renderer
};

// "auto", "cpu" or "gpu"; false for anything else.
bool ParseWindowDrawing(std::string_view text, WindowDrawing& out);

// Whether the machine has a graphics device OpenGL could run on: on Linux a DRM node
// (`/dev/dri`) or one of the vendors' own (NVIDIA, Mali, Adreno, Vivante) under `devices`;
// elsewhere always. Without one OpenGL can only be a CPU rasteriser.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

// A renderer for the window: accelerated with vsync where the system has it, else
// accelerated, else software. Unless `drawing` asks for the GPU, a machine without a graphics
// device goes straight to SDL's software renderer, its window surface shown through the
// windowing system's shared memory: making an OpenGL context only to find a CPU rasteriser
// behind it would cost the start the loading of that driver and its compiler. Null if none
// can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, WindowDrawing drawing = WindowDrawing::Auto);

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool NamesSoftwareRasteriser(std::string_view glRenderer);

struct RendererFacts {
  std::string name;        // SDL's name for it: "opengl", "opengles2", "software", ...
  std::string glRenderer;  // the OpenGL implementation's GL_RENDERER, for an OpenGL renderer
  bool software = false;   // it draws on the CPU: SDL's software renderer, or GL on a CPU rasteriser
};

// What the renderer is. Call it right after the renderer was made (its GL context is current).
RendererFacts InspectRenderer(SDL_Renderer* renderer);

}  // namespace render
