#pragma once
// A small particle emitter for the canvas: the splash, the bubble burst and the rising
// bubbles of fizzy drinks. It plays when its object becomes active, as a burst or a steady
// stream; each particle flies, falls under its gravity, grows or shrinks and fades. The
// particles live in the emitter's local space (canvas units) and are drawn with the canvas
// in hierarchy order, each as a square of its sprite tinted by its colour and the graphic's
// colour (cut by the masks above, faded by the canvas groups), like an image.
//
// A `billboard` emitter keeps its particles facing the screen: only its position and scale
// place them, whatever way the emitter is turned (an effect aimed in 3D still shows flat).
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

class ParticleEmitter : public Graphic {
  GLASSFUL_COMPONENT(ParticleEmitter)
 public:
  struct Particle {
    Vector2 position;  // local, canvas units
    Vector2 velocity;  // canvas units per second
    float age = 0;
    float lifetime = 1;
    float size = 32;
    float rotation = 0;
  };

  SpriteRef sprite;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};   // the colour at the end of a particle's life (fades by default)
  int burstCount = 20;          // particles at once when it starts
  bool loop = false;            // keep emitting at `rate` per second
  float rate = 10;
  float duration = 1;           // seconds of emission when looping is off and rate > 0
  float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
  float speedMin = 200, speedMax = 500;
  float directionDegrees = 90;  // 90: up
  float spreadDegrees = 60;     // full width of the cone
  Vector2 gravity{0, -1500};
  float startSizeMin = 24, startSizeMax = 40;
  float endSizeFactor = 0.6f;
  Vector2 spawnArea{0, 0};      // width and height of the box particles start in
  Vector2 spawnCenter{0, 0};    // the centre of that box, local
  int maxParticles = 64;
  static constexpr int kMostParticles = 100000;  // what a file may ask for (storage is made up front)
  bool playOnEnable = true;
  bool billboard = false;
  bool randomRotation = true;   // false: every particle upright (pictures with a top, like a splash crown)

  ParticleEmitter() { raycastTarget = false; }

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Play();
  void Stop();  // stops emitting; living particles finish
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // The colour and size of a particle at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Advances by `dt` seconds (the frame's update does this with the scaled delta).
  void Simulate(float dt);

  // Draws the living particles.
  void Draw(const CanvasDrawContext& context) override;

 private:
  std::vector<Particle> particles_;
  std::vector<float> startSizes_;
  bool emitting_ = false;
  float emitTime_ = 0;
  float emitCarry_ = 0;
};
