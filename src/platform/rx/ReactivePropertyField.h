#pragma once
// Value cells as authored component fields: a cell is written as its held value, and
// loading one sets the value (subscribers present at that time are notified as usual).
#include <string>

#include "platform/engine/Reflection.h"
#include "platform/rx/ReactiveProperty.h"

template <class T>
struct FieldCodec<rx::ReactiveProperty<T>> {
  static void Save(const rx::ReactiveProperty<T>& cell, JsonOut& out, RefContext& refs) {
    FieldCodec<T>::Save(cell.Value(), out, refs);
  }
  static bool Load(const JsonIn& j, rx::ReactiveProperty<T>& cell, RefContext& refs, std::string& error) {
    T value = cell.Value();
    if (!FieldCodec<T>::Load(j, value, refs, error)) return false;
    cell.SetValue(std::move(value));
    return true;
  }
};
