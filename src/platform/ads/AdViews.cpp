/*
 * Builds the object trees that simulated advertisements are drawn with. A tree starts at a root
 * canvas in the persistent scene, rectangles are hung below it by their anchors, and a rectangle
 * then gets a fill or a label. The banner strip is put together from these same pieces.
 */
#include "platform/ads/AdViews.h"

#include "platform/ads/AdWords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace adsdk::views {

GameObject* MakeScreenCanvas(const std::string& name, int sortingOrder) {
  GameObject* root = GameObject::Create(name, SceneManager::PersistentScene(), true);
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return root;
}

GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 position) {
  GameObject* go = GameObject::CreateChild(name, parent);
  // The cast is unchecked, so it relies on the child having a RectTransform as its transform.
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return go;
}

Image* AddFill(GameObject* go, Color color, bool takesTaps) {
  auto* image = go->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = takesTaps;
  return image;
}

Text* AddLabel(GameObject* go, const std::string& text, int fontSize, Color color, bool bold) {
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

GameObject* MakeBannerStrip(const std::string& objectName, const std::string& network, Color background,
                            Color textColor) {
  GameObject* root = MakeScreenCanvas(objectName, kBannerSortingOrder);
  root->SetActive(false);
  // A real banner is a view of its own over the game: it takes the taps that land on it.
  GameObject* strip = MakeRect("ad_banner_strip", root->transform(), {0, 0}, {1, 0}, {0, kBannerHeight},
                               {0, kBannerHeight / 2});
  AddFill(strip, background, true);
  const AdWords words = AdWords::ForSystemLanguage();
  const float tagWidth = words.bannerTagWidth;
  // Anchored to the strip's left edge, 40 units shorter than the strip. With a centred pivot a
  // width of 120 puts the centre at 85, so the tag spans 25 to 145.
  GameObject* tag = MakeRect("ad_banner_tag", strip->transform(), {0, 0}, {0, 1}, {tagWidth, -40}, {25 + tagWidth / 2, 0});
  AddFill(tag, Color(1, 0.78f, 0.2f), false);
  AddLabel(MakeRect("ad_banner_tag_text", tag->transform(), {0, 0}, {1, 1}, {}), words.bannerTag, 44,
           Color(0.1f, 0.1f, 0.1f), true);
  // Narrowing by 80 plus the tag's width and shifting by half that width keeps the text clear of
  // the tag: at 120 it starts at 160, 15 past the tag, and ends 40 before the right edge.
  AddLabel(MakeRect("ad_banner_text", strip->transform(), {0, 0}, {1, 1}, {-80 - tagWidth, 0}, {tagWidth / 2, 0}),
           words.Banner(network), 48, textColor, true);
  return root;
}

}  // namespace adsdk::views
