#pragma once
// Rectangles in scene files: [x, y, width, height].
#include "platform/engine/Reflection.h"

template <>
struct FieldCodec<Rect> {
  static Json Save(const Rect& r, RefContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
  static bool Load(const Json& j, Rect& r, RefContext&, std::string& error) {
    return detail::LoadFloats(j, &r.x, 4, error, "an array of 4 numbers (x, y, width, height)");
  }
};
