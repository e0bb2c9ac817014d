#pragma once
// A record of what a transform's world values are made of: its own local values and those of
// every parent up to the root. While Matches() holds, its world position, rotation, scale and
// matrix are the ones it had when the stamp was taken, to the last bit, however the values
// were written in between (setters or fields); checking costs a fraction of working them out
// again through the chain. A chain deeper than the stamp holds never matches.
#include <array>

#include "platform/engine/Math.h"

class Transform;

class TransformStamp {
 public:
  void Take(const Transform& t);
  bool Matches(const Transform& t) const;
  void Clear() { depth_ = 0; }

 private:
  static constexpr int kMaxDepth = 8;
  struct Local {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool rect = false;  // then also:
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  static void Read(const Transform& t, Local& out);
  static bool Same(const Transform& t, const Local& recorded);

  std::array<Local, kMaxDepth> levels_;
  int depth_ = 0;  // 0: nothing recorded
};
