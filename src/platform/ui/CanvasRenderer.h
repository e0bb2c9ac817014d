#pragma once
// The canvas drawing pass: every active root canvas in drawing order (Canvas.h), each
// tree depth first in hierarchy order. Canvas groups multiply alpha on the way down; a mask
// pushes its rectangle on the clip stack after its own graphic has drawn and pops it after its
// children, so everything below is cut by every mask above it.
//
// DrawCanvases draws into a frame the caller has begun; DrawFrame begins and ends one itself.
// Both allocate nothing once textures, texts and buffers are warm.
#include "platform/engine/Math.h"

namespace render {
class Device;
}

namespace CanvasRenderer {

constexpr Color kClearColor{0, 0, 0, 1};

// Lays the canvases out for the device's size (when it changed), as drawing would, without
// drawing: a frame that is not drawn leaves the layout exactly as a drawn one.
void LayOut(render::Device& device);
// Lays the canvases out for the device's size (when it changed) and draws them.
void DrawCanvases(render::Device& device);
// BeginFrame, DrawCanvases, then EndFrame unless `keepOpen` (to read or save the pixels first).
void DrawFrame(render::Device& device, bool keepOpen = false);

}  // namespace CanvasRenderer
