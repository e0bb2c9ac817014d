#pragma once
// The loading screen. While it is on view a bar fills and a marker rolls along it for
// `timeLoading` seconds; meanwhile the game scene loads in the background, held back at its
// last step. The game scene replaces the current one at the later of the two: the bar is
// always seen for its whole time, and a slow load keeps the full bar up until it is ready.
//
// LoadScreen::Load() shows the first loading screen it finds (active or not); a loading
// screen that is active when its scene starts runs by itself in the same way.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"

class LoadScreen : public Component {
  GLASSFUL_COMPONENT(LoadScreen)
 public:
  static constexpr const char* SCENE_NAME = "Main";
  // The marker's path along the bar, in its own parent's coordinates, and how far it turns
  // on the way (negative: clockwise, whole turns counted).
  static constexpr Vector3 MARKER_START{-385, 47, 0};
  static constexpr float MARKER_END_X = 385;
  static constexpr float MARKER_TURN_DEGREES = -900;

  float timeLoading = 0;          // how long the bar fills, in seconds; the scene sets it
  Ref<Image> loadProgressImage;   // the bar, filled from 0 to 1
  Ref<Image> loadProgressSliderImage;  // the marker that rolls along the bar

  // Shows the first loading screen in the loaded scenes; does nothing when there is none.
  static void Load();

  // The background load of the game scene, polled once a frame; it outlives this screen.
  Routine AsyncLoadScene();

  // True once the bar has finished (the new scene may then replace the current one).
  bool isCanLoad() const { return *canLoad_; }

  // How the background load is started: SceneManager's by default; tests put in a load
  // whose pace they control.
  using SceneLoader = std::function<std::shared_ptr<SceneLoading>(const std::string&)>;
  static SceneLoader& sceneLoader();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

 private:
  // Shared with the background load, which may run on after this screen is gone.
  std::shared_ptr<bool> canLoad_ = std::make_shared<bool>(false);
};
