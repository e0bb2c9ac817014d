#pragma once
// Changes to the preference store that could not be written yet (another program holds the
// file, the disk is full). Reads look here first, so the game sees its own changes at once;
// the store writes them, in one transaction, at its next chance. Internal to the store.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace prefs {

class PendingChanges {
 public:
  bool Empty() const { return !clearFirst_ && changes_.empty(); }
  std::size_t Count() const { return changes_.size() + (clearFirst_ ? 1 : 0); }

  void Set(std::string_view key, std::int64_t value) { changes_[std::string(key)] = value; }
  void Delete(std::string_view key) { changes_[std::string(key)] = std::nullopt; }
  // Everything queued before is superseded.
  void DeleteAll() {
    changes_.clear();
    clearFirst_ = true;
  }

  // What a read sees: nullopt when the key is not touched by a waiting change, else the
  // value that will be stored (an empty optional inside for a deletion).
  std::optional<std::optional<std::int64_t>> Lookup(std::string_view key) const {
    if (auto it = changes_.find(key); it != changes_.end()) return it->second;
    if (clearFirst_) return std::optional<std::int64_t>();
    return std::nullopt;
  }

  bool clearFirst() const { return clearFirst_; }
  const std::map<std::string, std::optional<std::int64_t>, std::less<>>& changes() const { return changes_; }
  void Clear() {
    changes_.clear();
    clearFirst_ = false;
  }

 private:
  bool clearFirst_ = false;
  std::map<std::string, std::optional<std::int64_t>, std::less<>> changes_;
};

}  // namespace prefs
