/*
 * Keeps the emitter's particles alive from spawn to death. Play empties the storage, resets the
 * stream's clocks and fires the burst; after that Update hands each frame's delta to Simulate,
 * which ages and moves the living particles first and emits new ones last. Two parallel vectors
 * hold the particles and their sizes at birth, so whatever adds, moves or removes an entry in one
 * must do the same in the other.
 */
#include "platform/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void ParticleEmitter::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite);
  v("startColor", startColor);
  v("endColor", endColor);
  v("burstCount", InRange(burstCount, 0, kMostParticles));
  v("loop", loop);
  v("rate", InRange(rate, 0.f, 1e6f));
  v("duration", duration);
  v("lifetimeMin", lifetimeMin);
  v("lifetimeMax", lifetimeMax);
  v("speedMin", speedMin);
  v("speedMax", speedMax);
  v("directionDegrees", directionDegrees);
  v("spreadDegrees", spreadDegrees);
  v("gravity", gravity);
  v("startSizeMin", startSizeMin);
  v("startSizeMax", startSizeMax);
  v("endSizeFactor", endSizeFactor);
  v("spawnArea", spawnArea);
  v("spawnCenter", spawnCenter);
  // Bounded because Awake reserves this many entries in both vectors.
  v("maxParticles", InRange(maxParticles, 0, kMostParticles));
  v("playOnEnable", playOnEnable);
  v("billboard", billboard);
  v("randomRotation", randomRotation);
}

void ParticleEmitter::Awake() {
  // Storage for the most particles at once, so emitting never allocates.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  startSizes_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleEmitter::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEmitter::Play() {
  // Cleared before the burst so it has the full room: with 60 of 64 particles still alive, a burst
  // of 20 would add only 4.
  Clear();
  emitting_ = true;
  emitTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() {
  particles_.clear();
  startSizes_.clear();
}

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // Taking 0.5 off the draw centres the cone on the direction: with 90 and 60, a draw of 0 gives
    // 60 degrees and a draw of 1 gives 120.
    const float angle = (directionDegrees + (Random::value() - 0.5f) * spreadDegrees) * kDeg2Rad;
    const float speed = Random::Range(speedMin, speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = spawnCenter + Vector2{(Random::value() - 0.5f) * spawnArea.x, (Random::value() - 0.5f) * spawnArea.y};
    // The floor keeps the divisor in Simulate and ColorOf above zero.
    p.lifetime = std::max(0.01f, Random::Range(lifetimeMin, lifetimeMax));
    p.size = Random::Range(startSizeMin, startSizeMax);
    const float turn = Random::value();  // drawn either way, so the sequence stays the same
    p.rotation = randomRotation ? turn * 360.f : 0.f;
    particles_.push_back(p);
    startSizes_.push_back(p.size);
  }
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime); }

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move; dead particles are swapped out (order does not matter for drawing here).
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, so the particle moved in from the back is aged in this same pass.
      particles_[i] = particles_.back();
      startSizes_[i] = startSizes_.back();
      particles_.pop_back();
      startSizes_.pop_back();
      continue;
    }
    // Average of the old and new velocity: exact under constant gravity at any frame rate.
    const Vector2 before = p.velocity;
    p.velocity += gravity * dt;
    // From rest under -1500, a step of 0.1 s gives a velocity of -150 and a move of -7.5.
    p.position += (before + p.velocity) * (0.5f * dt);
    // Scaled from the size at birth, as scaling the current size would compound every frame. Born
    // at 40 with a factor of 0.6, a particle is 32 at half its life.
    p.size = startSizes_[i] * Math::Lerp(1.f, endSizeFactor, p.age / p.lifetime);
    ++i;
  }
  if (!emitting_ || rate <= 0) return;
  emitTime_ += dt;
  if (!loop && emitTime_ > duration) {
    emitting_ = false;
    return;
  }
  // The fraction is carried over so that slow rates still emit: at 10 per second and steps of 0.25
  // s, the first step makes 2 and keeps 0.5, the next makes 3.
  emitCarry_ += rate * dt;
  const int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  Emit(n);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  return Color::Lerp(startColor, endColor, Math::Clamp01(p.age / p.lifetime));
}

float ParticleEmitter::SizeOf(const Particle& p) const { return p.size; }

GLASSFUL_REGISTER_COMPONENT(ParticleEmitter)
