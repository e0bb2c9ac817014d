/*
 * Reads and writes plain records as JSON through the field list each record supplies. LoadFile
 * turns a name into a path, reads the text and hands it to Parse, which passes the tree to
 * LoadFields; a failure comes back as a LoadError and leaves as one printable message. LoadField
 * and SaveField serve component fields and use the same LoadFields and Save for inline records.
 * Nothing is cached here: resolved references go back to the caller.
 */
#include "progress/DataAssetJson.h"

#include <cctype>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/SceneFile.h"

namespace {

// References of a data asset: templates only, and each one it resolves is remembered.
class TemplateRefs final : public RefContext {
 public:
  // The list is null when saving, since nothing is resolved then.
  explicit TemplateRefs(DataAsset::References* resolved) : resolved_(resolved) {}

  Json Encode(const Object* target) override { return SceneFile::EncodeReference(target); }

  bool Decode(const Json& value, Object*& out, std::string& error) override {
    if (!value.is_string() || !SceneFile::IsTemplateReference(value.get<std::string>())) {
      error = "a template reference \"template:NAME\" or null (data assets can point at templates only)";
      return false;
    }
    if (!SceneFile::DecodeTemplateReference(value.get<std::string>(), out, error)) return false;
    // DataAssets checks these handles before reusing a cached asset, so a reference left out here
    // would not cause a new read once its template is gone.
    if (resolved_) resolved_->push_back(Ref<Object>(out));
    return true;
  }

 private:
  DataAsset::References* resolved_;
};

// Tells a field name before a colon from prose that merely contains one. The casts matter because
// the cctype calls are undefined for negative char values.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// The record and list codecs report a nested failure as "element 2: isFizz: true or false";
// this turns it into the JSON path "/drinks/2/isFizz" and the expectation "true or false".
DataAsset::LoadError Locate(std::string path, std::string message) {
  static const std::string kElement = "element ";
  static const std::string kNoField = "no field named \"";
  for (;;) {
    const size_t colon = message.find(": ");
    if (message.compare(0, kElement.size(), kElement) == 0 && colon != std::string::npos) {
      path += "/" + message.substr(kElement.size(), colon - kElement.size());
    } else if (colon != std::string::npos && IsIdentifier(message.substr(0, colon))) {
      path += "/" + message.substr(0, colon);
    } else {
      break;
    }
    message = message.substr(colon + 2);
  }
  // At path "/lockIdList/2", the message no field named "cots" gives the path
  // "/lockIdList/2/cots", so the error points at the misspelt key itself.
  if (message.compare(0, kNoField.size(), kNoField) == 0 && message.back() == '"') {
    const std::string key = message.substr(kNoField.size(), message.size() - kNoField.size() - 1);
    return {path + "/" + key, "one of the record's fields (there is no field \"" + key + "\")"};
  }
  return {path, message};
}

}  // namespace

namespace DataAsset {

std::string LoadError::Describe(const std::string& label) const {
  return label + ": " + (path.empty() ? "/" : path) + ": expected " + expected;
}

LoadError LoadFields(const Json& doc, const FieldsFn& fields, References& references) {
  if (!doc.is_object()) return {"/", "an object with the asset's fields"};
  TemplateRefs refs(&references);
  LoadVisitor visitor(doc, refs);
  fields(visitor);
  // A bad value is reported ahead of an unknown key. Earlier fields may already be filled when
  // this fails, so the caller must drop the record.
  if (!visitor.ok()) return Locate("/" + visitor.errorField(), visitor.error());
  if (auto unknown = visitor.UnknownKey({}); !unknown.empty()) {
    return {"/" + unknown, "one of the asset's fields (there is no field \"" + unknown + "\")"};
  }
  return {};
}

LoadError Parse(const std::string& text, const FieldsFn& fields, References& references) {
  Json doc;
  std::string why;
  if (!JsonText::Parse(text, doc, why)) return {"/", why};
  return LoadFields(doc, fields, references);
}

Json Save(const FieldsFn& fields) {
  TemplateRefs refs(nullptr);
  SaveVisitor visitor(refs);
  fields(visitor);
  return visitor.result;
}

// The field list runs only in the last branch: FieldCodec's callback dereferences the pointer,
// which is null when present is false.
void SaveField(JsonOut& out, bool present, const std::string& name, const FieldsFn& fields) {
  if (!present) {
    out.json = nullptr;
  } else if (!name.empty()) {
    out.json = name;
  } else {
    out.json = Save(fields);
  }
}

// With FieldCodec's callbacks, a failed read leaves the held value as it was.
bool LoadField(const JsonIn& in, const FieldRead& read, std::string& error) {
  const Json& j = in.json;
  if (j.is_null()) {
    read.clear();
    return true;
  }
  if (j.is_string()) {
    if (!read.byName(j.get<std::string>())) {
      error = "the name of a data asset that loads (\"" + j.get<std::string>() + "\" did not; see the log)";
      return false;
    }
    return true;
  }
  if (j.is_object()) {
    References refs;
    const LoadError e = LoadFields(j, read.fields, refs);
    if (!e.ok()) {
      // When the field sits inside another data asset, the words before this colon are no
      // identifier, so Locate stops and keeps the path at this field.
      error = "an inline record (at " + e.path + ": " + e.expected + ")";
      return false;
    }
    read.keepRecord();
    return true;
  }
  error = "a data asset name, an inline record or null";
  return false;
}

// A refusal leaves the output path untouched. Two dots are refused anywhere, even in "a..b".
bool FileOf(const std::string& name, std::filesystem::path& out) {
  if (name.empty() || name.find("..") != std::string::npos || name.find_first_of("/\\:") != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return false;
  }
  out = Assets::Path("data/" + name + ".json");
  return true;
}

std::string LoadFile(const std::string& name, const FieldsFn& fields, References& references) {
  std::filesystem::path file;
  // A refused name has no file path, so the message is labelled with the name; later failures
  // carry the file.
  if (!FileOf(name, file)) return "data asset \"" + name + "\": /: expected a plain asset name (no folders)";
  std::string why;
  auto text = Assets::ReadText(file, &why);
  if (!text) return LoadError{"/", "a readable file (" + why + ")"}.Describe(file.string());
  const LoadError error = Parse(*text, fields, references);
  return error.ok() ? std::string() : error.Describe(file.string());
}

}  // namespace DataAsset
