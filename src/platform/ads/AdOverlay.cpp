#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdViews.h"
#include "platform/device/Device.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace adsdk {

GLASSFUL_REGISTER_COMPONENT(AdOverlay)

namespace {

constexpr Color kBackdrop{0, 0, 0, 0.88f};
constexpr Color kCard{0.12f, 0.13f, 0.16f, 1};
constexpr Color kHeading{1, 0.78f, 0.2f, 1};
constexpr Color kClose{0.86f, 0.26f, 0.24f, 1};

// The picture area of the card, tinted by network so the two are told apart at a glance.
Color PictureColor(const std::string& network) {
  return network == "AdMob" ? Color(0.18f, 0.42f, 0.86f) : Color(0.16f, 0.62f, 0.38f);
}

}  // namespace

AdOverlay* AdOverlay::Current() { return current_.Get(); }

AdOverlay* AdOverlay::Open(Request request) {
  if (Current()) return nullptr;
  GameObject* root = views::MakeScreenCanvas(kObjectName, kSortingOrder);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->request_ = std::move(request);
  overlay->remaining_ = std::max(0.f, overlay->request_.countdownSeconds);
  overlay->Build();
  current_ = overlay;
  // Early in the input phase, before any component of the game asks for the back key.
  Ref<AdOverlay> self(overlay);
  overlay->backKeyHook_ = FrameLoop::AddHook(FramePhase::Input, [self] {
    if (self) self->TakeBackKey();
  }, -50);
  Device::SendFocus(false);
  return overlay;
}

void AdOverlay::Build() {
  Transform* root = gameObject()->transform();
  // The backdrop takes every tap: nothing of the game can be pressed through the ad.
  views::AddFill(views::MakeRect("ad_backdrop", root, {0, 0}, {1, 1}, {}), kBackdrop, true);
  GameObject* card = views::MakeRect("ad_card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {880, 1240});
  views::AddFill(card, kCard, true);
  Transform* c = card->transform();
  const Vector2 mid{0.5f, 0.5f};
  views::AddLabel(views::MakeRect("ad_heading", c, mid, mid, {800, 90}, {0, 530}), words_.heading, 60, kHeading, true);
  views::AddLabel(views::MakeRect("ad_source", c, mid, mid, {840, 80}, {0, 420}),
                  request_.network + " · " + words_.Kind(request_.kind), 42, Color::White(), true);
  GameObject* picture = views::MakeRect("ad_picture", c, mid, mid, {760, 460}, {0, 90});
  views::AddFill(picture, PictureColor(request_.network), false);
  views::AddLabel(views::MakeRect("ad_picture_text", picture->transform(), {0, 0}, {1, 1}, {}),
                  words_.picture, 64, Color::White(), true);
  countdown_ = views::AddLabel(views::MakeRect("ad_countdown", c, mid, mid, {800, 100}, {0, -250}), "", 58,
                               Color(0.85f, 0.88f, 0.92f));
  GameObject* close = views::MakeRect(kCloseButtonName, c, mid, mid, {440, 150}, {0, -460});
  views::AddFill(close, kClose, true);
  views::AddLabel(views::MakeRect("ad_close_text", close->transform(), {0, 0}, {1, 1}, {}), words_.close, 58,
                  Color::White(), true);
  Ref<AdOverlay> self(this);
  close->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Close();
  });
  closeButton_ = close;
  ShowCountdown();
}

bool AdOverlay::closeShown() const { return closeButton_ && closeButton_->activeSelf(); }

void AdOverlay::ShowCountdown() {
  const int seconds = static_cast<int>(std::ceil(remaining_));
  std::string line;
  if (request_.kind == AdKind::Rewarded) {
    line = rewarded_ ? words_.rewardEarned : words_.RewardIn(seconds);
  } else {
    line = remaining_ > 0 ? words_.CloseIn(seconds) : words_.canClose;
  }
  if (countdown_ && countdown_->text != line) countdown_->text = line;
  // A rewarded ad can be closed (skipped) at any time; an interstitial only once it has run.
  if (closeButton_) closeButton_->SetActive(request_.kind == AdKind::Rewarded || remaining_ <= 0);
}

void AdOverlay::Update() {
  if (closed_) return;
  // Steps of 1/60 s do not add up exactly in floats: a hair left over counts as run out.
  constexpr float kHair = 1e-4f;
  remaining_ = remaining_ - Time::unscaledDeltaTime;
  if (remaining_ < kHair) remaining_ = 0;
  if (remaining_ <= 0 && request_.kind == AdKind::Rewarded && !rewarded_) {
    rewarded_ = true;
    if (request_.onReward) request_.onReward();
  }
  ShowCountdown();
}

void AdOverlay::TakeBackKey() {
  // Both names of the back key: a phone's back key also reads as Escape.
  const bool escape = Input::ConsumeKeyDown(KeyCode::Escape);
  const bool back = Input::ConsumeKeyDown(KeyCode::Back);
  if (escape || back) Close();
}

void AdOverlay::ReleaseBackKey() {
  if (backKeyHook_ < 0) return;
  FrameLoop::RemoveHook(backKeyHook_);
  backKeyHook_ = -1;
}

void AdOverlay::OnDestroy() { ReleaseBackKey(); }

void AdOverlay::Close() {
  if (closed_ || !closeShown()) return;
  closed_ = true;
  ReleaseBackKey();
  Object::Destroy(gameObject());
  current_.Reset();
  Device::SendFocus(true);
  if (request_.onClose) request_.onClose(rewarded_);
}

}  // namespace adsdk
