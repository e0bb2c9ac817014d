#pragma once
// The JSON side of field reflection (Reflection.h): what the scene-file loader, the copier,
// the scene dump and the codecs' own source files need to read and write fields as JSON.
// Only files that really handle JSON include it, so the rest never parse the JSON library.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"

using Json = nlohmann::json;

struct JsonIn {
  const Json& json;
};
struct JsonOut {
  Json& json;
};

// How references are written and read: scene files use paths, copies use instance ids.
class RefContext {
 public:
  virtual ~RefContext() = default;
  virtual Json Encode(const Object* target) = 0;
  // Returns false and fills `error` (what was expected) when the value resolves to nothing.
  virtual bool Decode(const Json& value, Object*& out, std::string& error) = 0;
};

// Writes every visited field into a JSON object.
class SaveVisitor final : public FieldVisitor {
 public:
  explicit SaveVisitor(RefContext& refs) : refs_(refs) {}
  Json result = Json::object();

 protected:
  void Visit(const char* name, const FieldIO& io) override;

 private:
  RefContext& refs_;
};

// Reads fields from a JSON object. Keys that name no field are reported by `UnknownKey`.
class LoadVisitor final : public FieldVisitor {
 public:
  LoadVisitor(const Json& source, RefContext& refs) : source_(source), refs_(refs) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }  // what was expected
  const std::string& errorField() const { return errorField_; }
  // The first key of the source that no visited field consumed, or empty.
  std::string UnknownKey(std::initializer_list<const char*> reserved) const;

 protected:
  void Visit(const char* name, const FieldIO& io) override;

 private:
  const Json& source_;
  RefContext& refs_;
  std::vector<std::string> seen_;
  std::string error_, errorField_;
};

// One field's value as JSON, through its codec (tests and tools).
template <class T>
Json SaveField(const T& field, RefContext& refs) {
  Json value;
  JsonOut out{value};
  FieldCodec<T>::Save(field, out, refs);
  return value;
}
template <class T>
bool LoadField(const Json& value, T& field, RefContext& refs, std::string& error) {
  return FieldCodec<T>::Load(JsonIn{value}, field, refs, error);
}
