#include "platform/engine/Assets.h"

#include <fstream>
#include <sstream>

namespace {
std::filesystem::path& RootRef() {
  static std::filesystem::path root = GLASSFUL_BUILD_ASSETS;
  return root;
}
}  // namespace

namespace Assets {
const std::filesystem::path& Root() { return RootRef(); }
void SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }
std::filesystem::path Path(const std::string& relative) { return RootRef() / relative; }

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace Assets
