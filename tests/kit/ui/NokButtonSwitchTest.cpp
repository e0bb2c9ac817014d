// Switch buttons: flipping and storing their switch, the sounds, the look, following changes.
#include "kit/ui/NokButtonSwitch.h"

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/KitUiFixture.h"
#include "platform/ui/Button.h"

namespace {

using kit_test::KitUiTest;
using kit_test::Strings;
using Type = NokButtonSwitch::ButtonType;

// Every test here starts from AddSwitch, which builds one switch beside an engine Button and an
// Image. Most then tap it and compare up to three results: the live value in NokPreferences, the
// integer stored in Prefs, and the sprite or colour of the Image. Some change the live value
// directly instead, to check that the look follows it without a click. SetUp runs the base set-up
// first and then makes the two named sprites, so a look can be checked by name.
class NokButtonSwitchTest : public KitUiTest {
 protected:
  void SetUp() override {
    KitUiTest::SetUp();
    off = std::make_shared<Sprite>("look_off", "", Vector2{10, 10}, Vector4{});
    on = std::make_shared<Sprite>("look_on", "", Vector2{10, 10}, Vector4{});
  }

  NokButtonSwitch* AddSwitch(Type type, bool withSprites = true, Vector2 position = {}) {
    GameObject* go = AddObject("switch" + std::to_string(static_cast<int>(type)), {200, 200}, position);
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    auto* sw = go->AddComponent<NokButtonSwitch>();
    // Type and sprites are set before SetActive(true), so the first enable already binds the right
    // preference and draws the right look.
    sw->type = type;
    // The order matters: index 0 is the off look and index 1 the on look.
    if (withSprites) sw->spriteList = {off, on};
    go->SetActive(true);
    return sw;
  }
  static Image* ImageOf(NokButtonSwitch* sw) { return sw->gameObject()->GetComponent<Image>(); }
  // Returns "none" for a null sprite, so a switch that has drawn nothing gives a comparable string
  // instead of a null dereference.
  static std::string Look(NokButtonSwitch* sw) {
    const SpriteRef& s = ImageOf(sw)->sprite;
    return s ? s->name() : "none";
  }

  SpriteRef off, on;
};

TEST_F(NokButtonSwitchTest, ASoundSwitchFlipsStoresPlaysAndShowsTheNewLook) {
  NokButtonSwitch* sw = AddSwitch(Type::sound);
  ASSERT_TRUE(NokPreferences::soundEnabled().Value());
  EXPECT_EQ(Look(sw), "look_on");

  // Clears what is already sounding, so the list read after the tap holds only what the tap
  // started.
  Silence();
  Tap(sw->gameObject());
  EXPECT_FALSE(NokPreferences::soundEnabled().Value());
  // The default of -1 tells a key that was not stored apart from a stored 0.
  EXPECT_EQ(Prefs::GetInt(NokPreferences::SOUND_KEY, -1), 0);
  EXPECT_EQ(Sounding(), Strings{"Back"});
  EXPECT_EQ(Look(sw), "look_off");

  Silence();
  Tap(sw->gameObject());
  EXPECT_TRUE(NokPreferences::soundEnabled().Value());
  EXPECT_EQ(Prefs::GetInt(NokPreferences::SOUND_KEY, -1), 1);
  EXPECT_EQ(Sounding(), Strings{"click"});
  EXPECT_EQ(Look(sw), "look_on");
}

TEST_F(NokButtonSwitchTest, EachKindFlipsItsOwnSwitchAndKey) {
  struct Case {
    Type type;
    // Points to the accessor, which is called again at each use, so the table itself holds no
    // reference to a preference.
    rx::ReactiveProperty<bool>& (*cell)();
    const char* key;
  };
  const std::vector<Case> cases = {
      {Type::sound, &NokPreferences::soundEnabled, NokPreferences::SOUND_KEY},
      {Type::camera, &NokPreferences::cameraEnabled, NokPreferences::CAMERA_KEY},
      {Type::vibro, &NokPreferences::vibrationEnabled, NokPreferences::VIBRATION_KEY},
      {Type::light, &NokPreferences::lightEnabled, NokPreferences::LIGHT_KEY},
      {Type::music, &NokPreferences::musicEnabled, NokPreferences::MUSIC_KEY},
  };
  for (const Case& c : cases) {
    NokButtonSwitch* sw = AddSwitch(c.type);
    // The starting value is read, not assumed, because the kinds differ: sound starts on, so its
    // tap must store 0, while camera starts off, so its tap must store 1.
    const bool before = c.cell().Value();
    const int vibration = Prefs::GetInt(NokPreferences::VIBRATION_KEY, -1);
    Tap(sw->gameObject());
    EXPECT_EQ(c.cell().Value(), !before) << c.key;
    EXPECT_EQ(Prefs::GetInt(c.key, -1), before ? 0 : 1) << c.key;
    // The vibro case is left out because its own tap has to change this key. For the others the
    // key must keep what it held, even if that is the -1 of an unset key.
    if (c.type != Type::vibro) {
      EXPECT_EQ(Prefs::GetInt(NokPreferences::VIBRATION_KEY, -1), vibration) << c.key << " touched vibration";
    }
    EXPECT_EQ(Look(sw), before ? "look_off" : "look_on") << c.key;
    // The switches share one default position, so each is turned off before the next is added and
    // tapped.
    sw->gameObject()->SetActive(false);
  }
}

TEST_F(NokButtonSwitchTest, WithFewerThanTwoSpritesTheOffLookIsHalfGreyAndHalfAlpha) {
  NokButtonSwitch* sw = AddSwitch(Type::music, false);
  EXPECT_EQ(ImageOf(sw)->color, Color(1, 1, 1, 1));
  Tap(sw->gameObject());
  // Without two sprites the state is carried by colour alone, and alpha is halved along with the
  // three channels. The second tap must bring back exact white, so the dimming may not accumulate.
  EXPECT_EQ(ImageOf(sw)->color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(ImageOf(sw)->sprite, nullptr);
  Tap(sw->gameObject());
  EXPECT_EQ(ImageOf(sw)->color, Color(1, 1, 1, 1));
}

TEST_F(NokButtonSwitchTest, TheLookFollowsTheSwitchWhenItIsChangedElsewhere) {
  NokButtonSwitch* light = AddSwitch(Type::light);
  // Moved 400 up because both objects are 200 by 200; at the same position they would overlap and
  // a tap could land on the wrong one.
  NokButtonSwitch* camera = AddSwitch(Type::camera, true, {0, 400});
  ASSERT_EQ(Look(light), "look_on");
  ASSERT_EQ(Look(camera), "look_off");
  Tap(camera->gameObject());  // the camera on turns the light off
  EXPECT_TRUE(NokPreferences::cameraEnabled().Value());
  EXPECT_FALSE(NokPreferences::lightEnabled().Value());
  EXPECT_EQ(Look(camera), "look_on");
  EXPECT_EQ(Look(light), "look_off");
  EXPECT_EQ(Prefs::GetInt(NokPreferences::LIGHT_KEY, -1), 0);

  NokPreferences::lightEnabled().SetValue(true);  // from code, not from a click
  EXPECT_EQ(Look(light), "look_on");
  // The exclusion works both ways: turning the light on puts the camera switch back to its off
  // look, though neither button was clicked.
  EXPECT_EQ(Look(camera), "look_off");
}

TEST_F(NokButtonSwitchTest, ADisabledSwitchNeitherFlipsNorFollowsAndCatchesUpWhenEnabled) {
  NokButtonSwitch* sw = AddSwitch(Type::vibro);
  // Only the switch component is disabled. The object and its engine button stay active, so the
  // tap still has something to hit.
  sw->SetEnabled(false);
  Tap(sw->gameObject());
  EXPECT_TRUE(NokPreferences::vibrationEnabled().Value());
  NokPreferences::vibrationEnabled().SetValue(false);
  // The value is now false but the picture still shows the old state; it is redrawn when the
  // component is enabled below.
  EXPECT_EQ(Look(sw), "look_on");
  sw->SetEnabled(true);
  EXPECT_EQ(Look(sw), "look_off");
  Tap(sw->gameObject());
  // The value was false before this tap. One handler makes it true; a second one left over from
  // the first enable would flip it back to false.
  EXPECT_TRUE(NokPreferences::vibrationEnabled().Value()) << "one flip per click after enabling again";
}

TEST_F(NokButtonSwitchTest, AKindOutsideTheFiveBindsNothing) {
  // The number 9 matches none of the kinds used in the table above, yet the switch still gets both
  // sprites, so a look of "none" at the end means that nothing was drawn.
  NokButtonSwitch* sw = AddSwitch(static_cast<Type>(9));
  Silence();
  Tap(sw->gameObject());
  // These four start on and the camera starts off, so the checks together say that the tap changed
  // none of the five.
  for (auto* cell : {&NokPreferences::soundEnabled(), &NokPreferences::musicEnabled(),
                     &NokPreferences::vibrationEnabled(), &NokPreferences::lightEnabled()}) {
    EXPECT_TRUE(cell->Value());
  }
  EXPECT_FALSE(NokPreferences::cameraEnabled().Value());
  EXPECT_TRUE(Sounding().empty());
  EXPECT_EQ(Look(sw), "none");
}

TEST_F(NokButtonSwitchTest, ANonInteractableEngineButtonDoesNotFlip) {
  NokButtonSwitch* sw = AddSwitch(Type::sound);
  // Set after the switch has been enabled and bound, so the flag has to be respected at the time
  // of the tap.
  sw->gameObject()->GetComponent<Button>()->interactable = false;
  Tap(sw->gameObject());
  EXPECT_TRUE(NokPreferences::soundEnabled().Value());
}

}  // namespace
