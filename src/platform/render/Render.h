#pragma once
// The drawing backend in one include. It knows nothing of game objects: the canvas
// components turn their rectangles into screen corners and call these.
//
//   Device        (Device.h)        the SDL_Renderer, for a window or headless; frames,
//                                   DrawQuad / DrawPolygon, ReadPixels, SaveScreenshot
//   WindowDrawing (WindowRenderer.h) a window's frames drawn on the CPU or by the renderer
//   ClipStack     (ClipStack.h)     the masks a drawing is cut by (rotated rectangles)
//   DrawSliced, DrawFilled (Shapes.h)  nine-slice and filled pictures
//   Texture       (Texture.h)       a picture with natural and raster sizes, optional alpha
//   TextureCache  (TextureCache.h)  files by (path, raster scale): SVG rasterised, PNG
//   TextLayout    (TextLayout.h)    "<b>" markup, wrapping, line breaks, alignment
//   TextCache     (TextCache.h)     rendered text runs drawn through the same path
//   Font, FontLibrary (Font.h)      DejaVu Sans regular and bold
//
// Conventions (RenderTypes.h): screen pixels with y down; quad corners bottom-left, top-left,
// top-right, bottom-right; texture coordinates with v down.
#include "platform/render/ClipStack.h"
#include "platform/render/Device.h"
#include "platform/render/Font.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WindowRenderer.h"
