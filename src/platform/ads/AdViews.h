#pragma once
// Building blocks of what the simulated networks draw: a root canvas above the game in the
// scene that survives scene loads, and the banner strip at the bottom of the window.
#include <string>

#include "platform/engine/Math.h"

class GameObject;
class Image;
class Text;
class Transform;

namespace adsdk::views {

// A root canvas object (with a scaler) in the surviving scene, drawn at `sortingOrder`.
GameObject* MakeScreenCanvas(const std::string& name, int sortingOrder);
// A child rectangle: anchors from `anchorMin` to `anchorMax`, `size` beyond them, at `position`.
GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 position = {});
Image* AddFill(GameObject* go, Color color, bool takesTaps);
Text* AddLabel(GameObject* go, const std::string& text, int fontSize, Color color, bool bold = false);

// A banner strip at the bottom of the window naming its network; hidden until shown.
constexpr int kBannerSortingOrder = 31000;  // above the game, below a full-screen ad
constexpr float kBannerHeight = 150;        // canvas units, about a phone banner's 50 dp
GameObject* MakeBannerStrip(const std::string& objectName, const std::string& network, Color background,
                            Color textColor);

}  // namespace adsdk::views
