// Data assets: the catalogue, the lock list and the publisher accounts read from any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AccountBase.h"
#include "platform/engine/Log.h"
#include "progress/DataAssetJson.h"
#include "progress/DataBase.h"
#include "progress/StatsBase.h"

namespace {

// Runs the same bytes through three asset types in turn, each parsed into a fresh asset; only a
// parse without error is saved again and dumped.
template <class T>
void ReadAs(const std::string& text) {
  T asset;
  DataAsset::References references;
  const auto error = DataAsset::Parse(text, [&](FieldVisitor& v) { asset.Fields(v); }, references);
  if (error.ok()) DataAsset::Save([&](FieldVisitor& v) { asset.Fields(v); }).dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::SetLevel(LogLevel::Off);
  // Built with an explicit size, so zero bytes inside the input stay in the text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadAs<StatsBase>(text);
  ReadAs<DataBase>(text);
  ReadAs<AccountBase>(text);
  return 0;
}
