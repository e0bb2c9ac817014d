#pragma once
// Shared pieces of the interface tests: a clean engine with a 540 × 960 screen, a scaled root
// canvas, helpers to add rectangles with graphics, and pointer events in canvas units.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Pointer.h"
#include "platform/render/Device.h"
#include "platform/run/RunHooks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFrameHooks.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    CanvasScreen::SetSize({540, 960});
    SceneManager::CreateScene("Ui");
    canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Canvas>();
    canvas->gameObject()->AddComponent<CanvasScaler>();
    canvas->ApplyLayout(CanvasScreen::Size());
  }
  void TearDown() override { RunHooks::StartOver(); }

  // A rectangle under `parent` (the canvas by default): centred anchors, the given size and
  // position in canvas units.
  static RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
    GameObject* go = GameObject::CreateChild(name, parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  Image* AddImage(const std::string& name, Vector2 size, Vector2 position = {}, Transform* parent = nullptr,
                  Color color = Color::White()) {
    RectTransform* rt = AddRect(name, parent ? parent : canvas->transform(), size, position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
  }

  // Canvas units (origin bottom-left of the 1080 × 1920 layout) to screen pixels.
  static Vector2 Screen(Vector2 canvasPoint) { return CanvasScreen::ReferenceMapping().CanvasToScreen(canvasPoint); }
  // A canvas point at the canvas centre plus `offset` canvas units.
  static Vector2 FromCentre(Vector2 offset) { return Screen(Vector2{540, 960} + offset); }

  static void Press(Vector2 screen, int id = 0) { EventSystem::current()->HandleEvent({PointerEvent::Kind::Down, screen, false, id}); }
  static void Release(Vector2 screen, int id = 0) { EventSystem::current()->HandleEvent({PointerEvent::Kind::Up, screen, false, id}); }
  static void Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
  }
  static void Frame() { Engine::Frame(1.f / 60.f); }

  Canvas* canvas = nullptr;
};

// A headless device for pixel checks, with the canvases drawn into one frame.
class UiDrawTest : public UiTest {
 public:
  // The colour of a screen pixel, 0..255 per channel.
  struct Rgb {
    int r, g, b;
  };

 protected:
  void SetUp() override {
    UiTest::SetUp();
    device = render::Device::CreateHeadless(540, 960);
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override {
    device.reset();
    UiTest::TearDown();
  }
  // Draws the canvases and reads the frame back.
  const render::PixelBuffer& Draw() {
    CanvasRenderer::DrawFrame(*device, true);
    EXPECT_TRUE(device->ReadPixels(pixels));
    device->EndFrame();
    return pixels;
  }
  Rgb At(int x, int y) const {
    const uint8_t* p = pixels.At(x, y);
    return {p[0], p[1], p[2]};
  }
  Rgb At(Vector2 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
  static bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }

  std::unique_ptr<render::Device> device;
  render::PixelBuffer pixels;
};
