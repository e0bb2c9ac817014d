#pragma once
// The drawing device: an SDL_Renderer for a window, or a headless RGBA surface, with one
// drawing path for both. Everything is drawn as convex polygons, after the polygon was cut on
// the CPU by the masks of a ClipStack. Headless, the CPU rasteriser of SoftRaster.h draws them
// straight into the surface. A window whose renderer is software in the end (see
// WindowRenderer.h) is drawn the same way, straight into the streaming picture of the window's
// size that shows it at the end of the frame. Other windows draw through SDL_RenderGeometry (a
// polygon that is an upright rectangle showing whole texels goes through the rectangle copy).
// Pictures with no transparency, and colours without it, draw without blending; pictures drawn
// texel for pixel sample the nearest texel. The frame is
// cleared only when its first drawing does not cover it with something opaque.
//
// A frame:
//   device.BeginFrame(clearColour);
//   device.DrawQuad(...); DrawSliced(device, ...); device.Text().Draw(...); ...
//   device.SaveScreenshot(path);   // optional: reads what was drawn so far
//   device.EndFrame();             // shows it in the window
//
// Through the renderer, the frame's polygons are noted and sent on Flush(), ReadPixels() and
// EndFrame() (and before a picture they use changes or goes), consecutive polygons with the
// same texture batched into one SDL call. On the CPU, polygons are drawn at once headless; a
// window's frame notes them and draws them in bands on several threads when its pixels are
// needed (SoftBands.h), the same picture to the bit. A noted frame leaves out what a large
// opaque polygon drawn later hides (Occluder.h): the background under a full glass. The
// statistics count batches the same way on every path.
// Drawing allocates nothing once its buffers have grown to the frame's largest batch (and, on
// the CPU in a window, once the surface fits the window).
//
// Main thread only. Textures, the texture cache and the text cache belong to the device and
// must not be used after it is gone.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ClipStack.h"
#include "platform/render/Occluder.h"
#include "platform/render/PolygonClipper.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowRenderer.h"

namespace render {

class SoftBands;
class TextureCache;
class TextCache;

class Device {
 public:
  // A renderer for the window: accelerated with vsync where the system has it, else
  // accelerated, else software; frames drawn on the CPU or through it as `drawing` says.
  // Null (one error line logged) if no renderer can be made.
  static std::unique_ptr<Device> CreateForWindow(SDL_Window* window, WindowDrawing drawing = WindowDrawing::Auto);
  // A software renderer drawing into its own RGBA32 surface of width × height. Needs no
  // display and no SDL_Init. Null (logged) for a bad size or when SDL fails.
  static std::unique_ptr<Device> CreateHeadless(int width, int height);

  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool IsHeadless() const { return window_ == nullptr; }
  // Frames are drawn by SoftRaster into memory (always headless; in a window, see above).
  // Textures then keep their pixels on the CPU.
  bool DrawsOnCpu() const { return surface_ != nullptr; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // The output size in pixels (the drawable size of a high-density window).
  PixelSize Size() const;
  // Output pixels per window point: 1 headless, 2 on a typical high-density screen. SVG
  // pictures are rasterised at this scale.
  float PixelDensity() const;

  // Starts a frame: clears to `clear` (unless the first drawing covers the whole output with
  // something opaque) and resets Stats().
  void BeginFrame(Color clear);
  // Sends what is pending and, for a window, presents the frame.
  void EndFrame();
  // Sends what is noted to SDL now (before drawing with SDL directly, say).
  void Flush();

  // Draws a quad (corners in the order of RenderTypes.h: bottom-left, top-left, top-right,
  // bottom-right, in screen pixels) showing `uv` of `texture` multiplied by `tint`, or filled
  // with `tint` when `texture` is null, cut by `clip`. Nothing is drawn when the clip leaves
  // nothing or the tint is fully transparent.
  void DrawQuad(const Texture* texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                const ClipStack& clip = ClipStack::None());
  // Draws a CONVEX polygon of `count` vertices (any winding), cut by `clip`. The building
  // block of every shape; a concave shape must be split into convex pieces by the caller.
  void DrawPolygon(const Texture* texture, const RenderVertex* vertices, int count,
                   const ClipStack& clip = ClipStack::None());

  // Copies the current output (what was drawn so far this frame: for a window, call it
  // before EndFrame) into `out`, reusing its storage. False (logged) if SDL fails.
  bool ReadPixels(PixelBuffer& out);
  PixelBuffer ReadPixels();
  // Writes the current output as a PNG; false with one error line when it cannot.
  bool SaveScreenshot(const std::string& path);

  const FrameStats& Stats() const { return stats_; }

  // The picture cache of this device (SVG at PixelDensity(), PNG as they are).
  TextureCache& Textures() { return *textures_; }
  // The cache of rendered text runs of this device, with its fonts.
  TextCache& Text() { return *text_; }

 private:
  friend class Texture;
  Device(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer);

  // A polygon noted for the renderer, sent by SendNoted().
  struct NotedDraw {
    const Texture* picture = nullptr;
    SDL_Texture* handle = nullptr;
    bool hides = false;          // nothing behind it shows through
    bool texelForPixel = false;  // it samples its picture's nearest texel
    bool copy = false;           // an upright rectangle of whole texels, sent as a rectangle copy
    SDL_Rect source{}, target{};  // of a copy
    int firstVertex = 0, count = 0;  // its corners in notedVertices_
  };

  // A texture is going away or changing: draw what is noted first.
  void Forget(const Texture* texture);
  // Draws what is noted on every path (before a picture it uses changes).
  void DrawNoted();
  // The CPU paths count a batch for each run of polygons with one texture, as the renderer's does.
  void CountCpuBatch(const Texture* texture);
  void Note(const Texture* texture, SDL_Texture* handle, const RenderVertex* polygon, int count, bool hides);
  void NoteCopiedRectangle(const Texture& texture, const NotedDraw& copy, Color tint);
  // Draws the quad of the whole picture by the part of it that shows (Texture::ShownPart).
  void DrawShownPart(const Texture& texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                     const ClipStack& clip);
  // Cuts what is noted for the renderer by the occluder taken.
  void CutHidden();
  void SendNoted();
  void SendCopy(const NotedDraw& copy);
  void SendBatch(SDL_Texture* texture, bool blends, bool texelForPixel);
  void AppendFan(const RenderVertex* vertices, int count);
  // A window on SDL's software renderer: its way for a rectangle showing its texture turned
  // by a quarter turn (see DeviceDraw.cpp). False when `quad` is not such a rectangle.
  bool DrawQuarterTurned(SDL_Texture* texture, const RenderVertex* quad);
  // The clear BeginFrame asked for, unless the polygon about to be drawn covers the output.
  void ClearUnlessCovered(const Texture* texture, const RenderVertex* vertices, int count);
  void ClearNow();
  // A window drawn on the CPU: makes the surface and the picture that shows it the size of
  // the output, anew when the window changed size. False (logged) when SDL fails.
  bool FitFrameToOutput();
  // A window's frame drawn on the CPU is drawn straight into the picture that shows it, locked
  // from the frame's start until it is shown (else into the surface, and copied over).
  void LockFrame();
  bool UnlockFrame();  // false when it was not locked
  void ShowFrame();
  void DrawSoft(const Texture* texture, const RenderVertex* vertices, int count, bool occludes);
  SoftTarget FrameTarget() const;
  // A window's frame drawn on the CPU by several threads: draws what was noted so far. Called
  // before the frame's pixels are read or shown and before a picture it uses changes or goes.
  void DrawNotedBands();
  // The texture's next draw samples the nearest texel (or mixes texels) as `nearest` says.
  void SampleNearestNext(SDL_Texture* texture, bool nearest);
  // Whether the polygon is an upright rectangle of whole texels, to send as one rectangle copy
  // (`draw` then says which texels go to which pixels).
  static bool AsRectangleCopy(const Texture* texture, const RenderVertex* vertices, int count, NotedDraw& draw);

  SDL_Window* window_ = nullptr;    // not owned
  SDL_Surface* surface_ = nullptr;  // owned: the frame, when drawn on the CPU
  SDL_Texture* frame_ = nullptr;    // owned: shows surface_ in a window
  std::uint8_t* lockedPixels_ = nullptr;  // frame_'s pixels while it is locked for drawing
  int lockedPitch_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::shared_ptr<detail::DeviceLink> link_;

  PolygonClipper clipper_;
  bool cpuBatchOpen_ = false;                  // the CPU's batch being counted goes on with
  const Texture* cpuBatchPicture_ = nullptr;  // polygons of this picture
  std::vector<NotedDraw> noted_;  // through the renderer, in order
  std::vector<RenderVertex> notedVertices_;
  Occluder occluder_;
  std::vector<RenderVertex> shownCorners_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  bool clearPending_ = false;
  Color clearColor_;
  FrameStats stats_;

  std::unique_ptr<SoftBands> bands_;  // a window's frame drawn on the CPU, else null

  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> text_;
};

}  // namespace render
