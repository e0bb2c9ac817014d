// Scene and template files: any text is built into objects or refused with a message, and what
// is built can live a few frames and be dumped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::SetLevel(LogLevel::Off);
  const std::string text(reinterpret_cast<const char*>(data), size);
  SceneFile::LoadResult result = SceneFile::Parse(text, "fuzz.json");
  if (!result.ok()) return 0;
  Scene* scene = SceneManager::CreateScene("fuzz");
  for (auto& root : result.roots) ObjectTree::Attach(std::move(root), nullptr, scene);
  for (int frame = 0; frame < 3; ++frame) Engine::Frame(1.f / 60.f);
  SceneFile::Dump(*scene).dump();
  Engine::Reset();
  return 0;
}
