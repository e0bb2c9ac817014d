/*
 * Stateless helpers that search, copy and clear scene objects, cut up texts, and turn times and
 * points into texts and angles. A null transform is skipped and a failed copy comes back as null,
 * so callers check the pointer they get.
 */
#include "kit/services/NokLab.h"

#include <cmath>
#include <regex>

#include "platform/device/SystemLanguage.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/TextFormat.h"

namespace {

GameObject* FindDepthFirst(GameObject* obj, const std::string& name) {
  if (obj->name == name) return obj;
  for (const auto& child : obj->children()) {
    if (GameObject* found = FindDepthFirst(child.get(), name)) return found;
  }
  return nullptr;
}

// One character of UTF-8 text, whole (a Cyrillic letter is two bytes).
size_t CharLength(unsigned char lead) {
  // The lead byte's high bits give the length: 0xD0 begins with 110, so two bytes. A stray
  // continuation byte counts as one, which keeps the caller's loop moving.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

GameObject* NokLab::findChildObj(Transform* trans, const std::string& name) {
  if (!trans) return nullptr;
  return FindDepthFirst(trans->gameObject(), name);
}

std::vector<std::string> NokLab::parseString(const std::string& sourceText, const std::string& separator) {
  std::vector<std::string> result;
  if (sourceText.empty()) {
    Log::Error("Источник, пустая строка");
    return result;
  }
  std::string piece;
  // With separator "," the text "a, b,,c" gives "a", "b", "" and "c"; a trailing separator adds no
  // empty piece. A separator longer than one character never matches.
  for (size_t i = 0; i < sourceText.size();) {
    const size_t len = CharLength(static_cast<unsigned char>(sourceText[i]));
    const std::string ch = sourceText.substr(i, len);
    i += len;
    const bool last = i >= sourceText.size();
    if (ch == separator) {
      result.push_back(piece);
      piece.clear();
    } else if (!piece.empty() || ch != " ") {
      piece += ch;
      if (last) result.push_back(piece);
    }
  }
  return result;
}

void NokLab::destroyAllChild(Transform* trans, GameObject* exceptObj) {
  if (!trans) return;
  // Collected first, so the child list is not changed while it is being walked.
  std::vector<GameObject*> doomed;
  for (const auto& child : trans->gameObject()->children()) {
    if (exceptObj && child.get() == exceptObj) continue;
    doomed.push_back(child.get());
  }
  for (GameObject* obj : doomed) Object::Destroy(obj);
}

std::string NokLab::timeString(float time, int kol) {
  // 75.5 seconds splits into 1, 15 and 50: "01:15" for kol 1, "01:15:50" for kol 2. Minutes are
  // not folded into hours.
  const double minutes = std::floor(time / 60.0);
  const double seconds = std::fmod(std::trunc(static_cast<double>(time)), 60.0);
  const double hundredths = std::fmod(static_cast<double>(time), 1.0) * 100.0;
  switch (kol) {
    case 0: return TextFormat::FormatNumber(time, "0");
    case 1: return TextFormat::FormatNumber(minutes, "00") + ":" + TextFormat::FormatNumber(seconds, "00");
    case 2:
      return TextFormat::FormatNumber(minutes, "00") + ":" + TextFormat::FormatNumber(seconds, "00") + ":" +
             TextFormat::FormatNumber(hundredths, "00");
    default: return TextFormat::ShortestFloat(time);
  }
}

GameObject* NokLab::spawnObj(GameObject* obj, Transform* parent, Vector3 pos, Vector3 scale, bool isLocal) {
  GameObject* copy = MakeCopy(obj, parent);
  if (!copy) return nullptr;
  Transform* t = copy->transform();
  t->SetLocalScale(scale);
  t->SetLocalRotation(Quaternion::Identity());
  if (isLocal) {
    t->SetLocalPosition(pos);
  } else {
    t->SetPosition(pos);
  }
  return copy;
}

GameObject* NokLab::spawnObj(GameObject* obj, Transform* parent) {
  return spawnObj(obj, parent, Vector3{0, 0, 0}, Vector3::One(), true);
}

std::string NokLab::StringFloat(const std::string& source) {
  static const std::regex kNotNumber("[^0-9\\.]");
  static const std::regex kNumber("[0-9]*\\.?[0-9]*");
  // Digits from separate places run together: "1 of 2" becomes "12". The pattern can match
  // nothing, so a text without digits or dots gives an empty string.
  const std::string digits = std::regex_replace(source, kNotNumber, "");
  std::smatch m;
  if (std::regex_search(digits, m, kNumber)) return m.str();
  return {};
}

float NokLab::AngleForTwoPoint(Vector2 a, Vector2 b, float dopAngle) {
  // The direction runs from b to a: a (1,1) and b (0,0) give 45 before dopAngle is added.
  return std::atan2(a.y - b.y, a.x - b.x) * kRad2Deg + dopAngle;
}

int NokLab::FirstSubling(const std::vector<Transform*>& list) {
  // The result is a position in the list, not a sibling index: indices 5, 2, 9 give 1. An empty
  // list also gives 0, so check for that before indexing.
  int best = 0;
  int bestIndex = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const int s = list[i]->GetSiblingIndex();
    if (i == 0 || s < bestIndex) {
      bestIndex = s;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool NokLab::IsRu() { return SystemLanguage::IsRussian(); }
