#pragma once
// Pictures prepared before their first drawing. A scene that comes in after a loading bar
// would rasterise, read from the raster cache and upload every picture it shows in its first
// frame. Instead, while the bar fills, a private copy of that scene (never live: nothing in
// it wakes, starts or is seen by the game) is laid out for the current screen as its first
// frame will be, the pictures its canvases will draw are noted with the size they will be
// drawn at, and the canvas drawing pass prepares one noted picture a frame on its device
// (Image::PictureOver, which the sprite keeps), so the scene's first frame finds them ready.
// Nothing the game does changes: a picture noted wrongly (the screen changed size meanwhile)
// only costs the time it took. Main thread only.
#include <cstddef>

class GameObject;

namespace render {
class Device;
}

namespace PictureWarmUp {

// Lays out a tree that is not live, for the current screen (CanvasScreen::Size()): its root
// canvases, then its aspect fitters, parents first. Only for a copy: it writes the layout.
void LayOut(GameObject& root);
// Notes the pictures the root canvases in the tree under `root` (laid out) would draw now:
// active objects' enabled images with a sprite. Returns how many were noted.
std::size_t Plan(const GameObject& root);
// Prepares the oldest noted picture on `device`; false when none was waiting.
bool PrepareNext(render::Device& device);
std::size_t Pending();
// Drops what was noted.
void Forget();

}  // namespace PictureWarmUp
