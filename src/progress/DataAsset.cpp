#include "progress/DataAsset.h"

#include <cctype>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace {

constexpr const char* kTemplatePrefix = "template:";
constexpr size_t kTemplatePrefixLength = 9;

// References of a data asset: templates only, and each one it resolves is remembered.
class TemplateRefs final : public RefContext {
 public:
  explicit TemplateRefs(DataAsset::References* resolved) : resolved_(resolved) {}

  Json Encode(const Object* target) override {
    if (auto* go = dynamic_cast<const GameObject*>(target)) return SceneFile::PathOf(*go);
    if (auto* c = dynamic_cast<const Component*>(target)) {
      return SceneFile::PathOf(*c->gameObject()) + ":" + c->TypeName();
    }
    return nullptr;
  }

  bool Decode(const Json& value, Object*& out, std::string& error) override;

 private:
  DataAsset::References* resolved_;
};

GameObject* FindBelow(GameObject* root, const std::string& inner) {
  GameObject* cur = root;
  size_t start = 0;
  while (cur && start <= inner.size()) {
    size_t slash = inner.find('/', start);
    if (slash == std::string::npos) slash = inner.size();
    Transform* t = cur->transform()->Find(inner.substr(start, slash - start));
    cur = t ? t->gameObject() : nullptr;
    start = slash + 1;
  }
  return cur;
}

bool TemplateRefs::Decode(const Json& value, Object*& out, std::string& error) {
  if (!value.is_string() || value.get<std::string>().compare(0, kTemplatePrefixLength, kTemplatePrefix) != 0) {
    error = "a template reference \"template:NAME\" or null (data assets can point at templates only)";
    return false;
  }
  std::string rest = value.get<std::string>().substr(kTemplatePrefixLength);
  std::string type;
  if (auto colon = rest.find(':'); colon != std::string::npos) {
    type = rest.substr(colon + 1);
    rest = rest.substr(0, colon);
  }
  const std::string name = rest.substr(0, rest.find('/'));
  std::string why;
  GameObject* obj = Templates::Get(name, &why);
  if (!obj) {
    error = "a reference to an existing template (\"" + name + "\": " + why + ")";
    return false;
  }
  if (rest.size() > name.size()) obj = FindBelow(obj, rest.substr(name.size() + 1));
  if (!obj) {
    error = "a reference to an existing object (nothing is at \"" + rest + "\")";
    return false;
  }
  out = obj;
  if (!type.empty()) {
    out = nullptr;
    for (const auto& c : obj->components()) {
      if (type == c->TypeName()) {
        out = c.get();
        break;
      }
    }
    if (!out) {
      error = "a component " + type + " on \"" + rest + "\"";
      return false;
    }
  }
  if (resolved_) resolved_->push_back(Ref<Object>(out));
  return true;
}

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
  if (!visitor.ok()) return Locate("/" + visitor.errorField(), visitor.error());
  if (auto unknown = visitor.UnknownKey({}); !unknown.empty()) {
    return {"/" + unknown, "one of the asset's fields (there is no field \"" + unknown + "\")"};
  }
  return {};
}

LoadError Parse(const std::string& text, const FieldsFn& fields, References& references) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    return {"/", std::string("valid JSON (") + e.what() + ")"};
  }
  return LoadFields(doc, fields, references);
}

Json Save(const FieldsFn& fields) {
  TemplateRefs refs(nullptr);
  SaveVisitor visitor(refs);
  fields(visitor);
  return visitor.result;
}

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
  if (!FileOf(name, file)) return "data asset \"" + name + "\": /: expected a plain asset name (no folders)";
  auto text = Assets::ReadText(file);
  if (!text) return LoadError{"/", "a readable file"}.Describe(file.string());
  const LoadError error = Parse(*text, fields, references);
  return error.ok() ? std::string() : error.Describe(file.string());
}

}  // namespace DataAsset
