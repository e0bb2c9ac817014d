#pragma once
// A reference context for field tests of plain values: no object is ever written or read back
// through it, so every reference encodes as null and decodes as none.
#include <string>

#include "platform/engine/ReflectionJson.h"

namespace testsupport {

class NoRefs final : public RefContext {
 public:
  Json Encode(const Object*) override { return nullptr; }
  bool Decode(const Json&, Object*& out, std::string&) override {
    out = nullptr;
    return true;
  }
};

}  // namespace testsupport
