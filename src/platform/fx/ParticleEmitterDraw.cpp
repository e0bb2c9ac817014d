// How the particle emitter draws: each particle a rotated square of the sprite on the canvas,
// through the same device path (and the same masks) as images.
#include <cmath>

#include "platform/fx/ParticleEmitter.h"
#include "platform/engine/Transform.h"
#include "platform/render/Device.h"
#include "platform/ui/CanvasDrawContext.h"
#include "platform/ui/ScreenPoints.h"

namespace {

// The emitter's frame without any rotation: its origin, and the scales of the hierarchy (the
// lengths of its turned axes would not do: an axis turned toward the screen's depth takes the
// depth's scale, which the canvas leaves at 1).
Matrix4x4 FacingScreen(const Matrix4x4& m, Vector3 lossyScale) {
  return Matrix4x4::TRS(m.MultiplyPoint({0, 0, 0}), Quaternion::Identity(), {lossyScale.x, lossyScale.y, 1});
}

}  // namespace

void ParticleEmitter::Draw(const CanvasDrawContext& ctx) {
  if (particles_.empty()) return;
  const Color base = ctx.ColorOf(*this);
  if (base.a <= 0) return;
  const render::Texture* texture = nullptr;
  if (sprite) {
    texture = sprite->TextureFor(ctx.device, ctx.mapping.scaleFactor);
    if (!texture) return;  // logged once by the texture cache
  }
  // Local particle space to screen pixels is affine: an origin and two axes.
  const Matrix4x4 frame = billboard ? FacingScreen(ctx.localToWorld, transform()->lossyScale()) : ctx.localToWorld;
  const Vector2 o = ScreenPoints::LocalPointToScreen(frame, {0, 0});
  const Vector2 ex = ScreenPoints::LocalPointToScreen(frame, {1, 0}) - o;
  const Vector2 ey = ScreenPoints::LocalPointToScreen(frame, {0, 1}) - o;
  const auto toScreen = [&](Vector2 local) { return o + ex * local.x + ey * local.y; };

  for (const Particle& p : particles_) {
    const Color tint = base * ColorOf(p);
    if (tint.a <= 0) continue;
    const float half = SizeOf(p) / 2;
    const float r = p.rotation * kDeg2Rad;
    const Vector2 u{std::cos(r) * half, std::sin(r) * half};   // the particle's own x, half length
    const Vector2 w{-std::sin(r) * half, std::cos(r) * half};  // and its y
    const Vector2 corners[4] = {toScreen(p.position - u - w), toScreen(p.position - u + w),
                                toScreen(p.position + u + w), toScreen(p.position + u - w)};
    ctx.device.DrawQuad(texture, corners, render::UvRect::Full(), tint, ctx.clip);
  }
}
