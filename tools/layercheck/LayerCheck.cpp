// Holds the folders of src/ to their floors (docs/architecture.md, "Layers"): a file may
// include its own folder and folders on lower floors, never one on its floor or above.
// Reads every #include "..." line under the folder it is given, prints the table of includes
// that run upward between folders and the pairs of folders that include each other, names
// each such include by file and line, and exits with 1 when there is any (0 when none).
//
//   glassful_layer_check SRC_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. Folders on one floor know nothing of each other.
const std::vector<std::vector<std::string>>& Floors() {
  static const std::vector<std::vector<std::string>> floors = {
      {"platform/engine"},
      {"platform/rx"},
      {"platform/run"},
      {"platform/prefs", "platform/input", "platform/tween", "platform/physics2d", "platform/render", "platform/audio"},
      {"platform/device"},
      {"platform/analytics", "platform/ui"},
      {"platform/fx", "platform/camera", "platform/ads"},
      {"platform/runtime"},
      {"platform/web"},
      {"localization"},
      {"kit"},
      {"ads"},
      {"progress"},
      {"game"},
      {"app"},
      {"demo"},
      {"main.cpp"},
  };
  return floors;
}

std::optional<int> FloorOf(const std::string& folder) {
  const auto& floors = Floors();
  for (size_t i = 0; i < floors.size(); ++i) {
    if (std::find(floors[i].begin(), floors[i].end(), folder) != floors[i].end()) return static_cast<int>(i);
  }
  return std::nullopt;
}

// "platform/ui/Button.h" → "platform/ui"; "kit/ui/NokButton.h" → "kit"; "main.cpp" → itself.
std::string FolderOf(const std::string& path) {
  const size_t first = path.find('/');
  if (first == std::string::npos) return path;
  if (path.compare(0, first, "platform") == 0) {
    const size_t second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
  }
  return path.substr(0, first);
}

struct Include {
  std::string file;  // relative to the source folder
  int line;
  std::string target;
  std::string from, to;
};

// The included file relative to `root`, when it is one of ours.
std::optional<std::string> Resolve(const fs::path& root, const fs::path& includer, const std::string& name) {
  if (fs::exists(root / name)) return fs::path(name).lexically_normal().generic_string();
  const fs::path beside = (includer.parent_path() / name).lexically_normal();
  if (fs::exists(beside)) return fs::relative(beside, root).generic_string();
  return std::nullopt;
}

std::vector<Include> ReadIncludes(const fs::path& root) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Include> out;
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, root).generic_string();
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      const auto target = Resolve(root, file, m[1].str());
      if (!target) continue;  // a library's header
      const std::string from = FolderOf(rel), to = FolderOf(*target);
      if (from != to) out.push_back({rel, line, *target, from, to});
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glassful_layer_check SRC_DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  const std::vector<Include> includes = ReadIncludes(root);

  std::set<std::string> unplaced;
  std::vector<const Include*> upward;
  std::set<std::pair<std::string, std::string>> arrows;  // every folder → folder include
  for (const Include& inc : includes) {
    arrows.insert({inc.from, inc.to});
    const auto from = FloorOf(inc.from), to = FloorOf(inc.to);
    if (!from) unplaced.insert(inc.from);
    if (!to) unplaced.insert(inc.to);
    if (from && to && *to >= *from) upward.push_back(&inc);
  }

  // The table: one row per folder pair that includes upward, with its count and first place.
  std::map<std::pair<std::string, std::string>, std::vector<const Include*>> table;
  for (const Include* inc : upward) table[{inc->from, inc->to}].push_back(inc);
  std::printf("Upward includes between folders: %zu\n", table.size());
  if (!table.empty()) std::printf("  %-20s %-20s %5s  first at\n", "from", "to", "lines");
  for (const auto& [pair, list] : table) {
    std::printf("  %-20s %-20s %5zu  %s:%d\n", pair.first.c_str(), pair.second.c_str(), list.size(),
                list.front()->file.c_str(), list.front()->line);
  }
  std::vector<std::string> cycles;
  for (const auto& [a, b] : arrows) {
    if (a < b && arrows.count({b, a})) cycles.push_back(a + " <-> " + b);
  }
  std::printf("Folders that include each other: %zu\n", cycles.size());
  for (const std::string& c : cycles) std::printf("  %s\n", c.c_str());

  for (const std::string& folder : unplaced) {
    std::printf("%s: a folder with no floor; give it one in tools/layercheck/LayerCheck.cpp and docs/architecture.md\n",
                folder.c_str());
  }
  for (const Include* inc : upward) {
    std::printf("%s:%d: includes %s: %s may not include %s (%s)\n", inc->file.c_str(), inc->line, inc->target.c_str(),
                inc->from.c_str(), inc->to.c_str(), *FloorOf(inc->to) == *FloorOf(inc->from) ? "same floor" : "a higher floor");
  }
  return upward.empty() && unplaced.empty() ? 0 : 1;
}
