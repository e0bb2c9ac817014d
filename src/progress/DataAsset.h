#pragma once
// Data assets: plain records authored as JSON in assets/data/NAME.json and read through their
// reflected fields (`void Fields(FieldVisitor&)`), the same list the scene files use. The only
// references a data asset can hold are to templates: "template:NAME", "template:NAME/child"
// or either with ":Type" for a component.
//
// Each asset is read once per process and shared read-only (`DataAssetRef<T>`). The cached
// copy is read again only when a template it points at has gone (the engine dropped every
// template on a reset), so its references never read as empty while the file is fine. A file
// that fails to load logs one error naming the file, the JSON path and what was expected,
// and reads as null from then on.
//
// A component field of type DataAssetRef<T> is authored as the asset's name ("DataBase"),
// or as an inline object with the record's fields.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

template <class T>
using DataAssetRef = std::shared_ptr<const T>;

namespace DataAsset {

using FieldsFn = std::function<void(FieldVisitor&)>;
// The objects that an asset's references resolved to.
using References = std::vector<Ref<Object>>;

struct LoadError {
  std::string path;      // JSON path of the offending value ("/drinks/2/isFizz"; "/" for the whole file)
  std::string expected;  // what should have been there; empty when nothing failed
  bool ok() const { return expected.empty(); }
  // "label: /path: expected ..."
  std::string Describe(const std::string& label) const;
};

// Parses the text, then reads the fields.
LoadError Parse(const std::string& text, const FieldsFn& fields, References& references);
// A component field that holds a data asset: null, the asset's name, or (for a record made
// in code, which has no name) the record's fields inline.
void SaveField(JsonOut& out, bool present, const std::string& name, const FieldsFn& fields);
// How a field read fills its holder: `byName` is false when the named asset did not load;
// `fields` lists a fresh inline record's fields, which `keepRecord` takes once they all read.
struct FieldRead {
  std::function<void()> clear;
  std::function<bool(const std::string& name)> byName;
  FieldsFn fields;
  std::function<void()> keepRecord;
};
bool LoadField(const JsonIn& in, const FieldRead& read, std::string& error);

// assets/data/NAME.json; false for a name that could leave the folder.
bool FileOf(const std::string& name, std::filesystem::path& out);
// Reads the asset file NAME and its fields. Returns the full message when it failed.
std::string LoadFile(const std::string& name, const FieldsFn& fields, References& references);

}  // namespace DataAsset

template <class T>
class DataAssets {
 public:
  // The asset NAME, read once and shared; null (its error logged once) when it can't be loaded.
  static DataAssetRef<T> Load(const std::string& name) {
    std::filesystem::path file;
    const std::string key = DataAsset::FileOf(name, file) ? file.string() : name;
    auto it = Cache().find(key);
    if (it != Cache().end() && (it->second.failed || Intact(it->second))) return it->second.asset;

    auto asset = std::make_shared<T>();
    Entry entry{name, nullptr, {}, false};
    const std::string error =
        DataAsset::LoadFile(name, [&](FieldVisitor& v) { asset->Fields(v); }, entry.references);
    if (error.empty()) {
      entry.asset = std::move(asset);
    } else {
      Log::Error(error);
      entry.failed = true;
      entry.references.clear();
    }
    auto& slot = Cache()[key];
    slot = std::move(entry);
    return slot.asset;
  }

  // The name `asset` was loaded under; empty for a record made in code.
  static std::string NameOf(const T* asset) {
    if (!asset) return {};
    for (const auto& [key, entry] : Cache()) {
      if (entry.asset.get() == asset) return entry.name;
    }
    return {};
  }

  static void ClearCache() { Cache().clear(); }  // tests

 private:
  struct Entry {
    std::string name;
    DataAssetRef<T> asset;
    DataAsset::References references;
    bool failed;
  };
  static std::map<std::string, Entry>& Cache() {
    static std::map<std::string, Entry> cache;
    return cache;
  }
  static bool Intact(const Entry& entry) {
    for (const auto& ref : entry.references) {
      if (!ref) return false;
    }
    return true;
  }
};

// A data asset as a component field: its name, or an inline record.
template <HasFields T>
struct FieldCodec<std::shared_ptr<const T>> {
  static void Save(const std::shared_ptr<const T>& v, JsonOut& out, RefContext&) {
    DataAsset::SaveField(out, v != nullptr, DataAssets<T>::NameOf(v.get()),
                         [&](FieldVisitor& visitor) { const_cast<T&>(*v).Fields(visitor); });
  }
  static bool Load(const JsonIn& j, std::shared_ptr<const T>& v, RefContext&, std::string& error) {
    std::shared_ptr<T> record;
    DataAsset::FieldRead read{
        [&] { v.reset(); },
        [&](const std::string& name) {
          auto asset = DataAssets<T>::Load(name);
          if (!asset) return false;
          v = std::move(asset);
          return true;
        },
        [&](FieldVisitor& visitor) {
          if (!record) record = std::make_shared<T>();
          record->Fields(visitor);
        },
        [&] { v = record ? std::move(record) : std::make_shared<T>(); }};
    return DataAsset::LoadField(j, read, error);
  }
};
