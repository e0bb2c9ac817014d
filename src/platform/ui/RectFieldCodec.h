#pragma once
// Rectangles in scene files: [x, y, width, height].
#include "platform/engine/Reflection.h"

template <>
struct FieldCodec<Rect> {
  static void Save(const Rect& r, JsonOut& out, RefContext&) { detail::SaveFloats(out, &r.x, 4); }
  static bool Load(const JsonIn& j, Rect& r, RefContext&, std::string& error) {
    return detail::LoadFloats(j, &r.x, 4, error, "an array of 4 numbers (x, y, width, height)");
  }
};
