#pragma once
// A simple particle effect: an emitter with a rate and bursts, particles that fly, fall and fade.
// Seeded, so the same frames give the same particles on every run.
#include <cstdint>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/renderer2d.h"
#include "engine/render/shape.h"

namespace eng {

class ParticleSystem : public Renderer2D {
  ENG_BEHAVIOUR(ParticleSystem)
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 2;          // seconds of one emission cycle
  float rateOverTime = 10;     // particles per second
  int burstCount = 0;          // particles at the start of each cycle
  float startLifetime = 1;
  float lifetimeVariation = 0;  // 0..1, share of the lifetime that is random
  float startSpeed = 2;
  float speedVariation = 0;    // 0..1
  float direction = 90;        // degrees, 90 is up (object rotation is added)
  float spread = 45;           // degrees, full cone angle
  float emitRadius = 0;        // particles start in a disc of this radius
  float gravityModifier = 0;   // times 9.81 units/s^2 downwards
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.05f;
  int maxParticles = 300;
  int seed = 1;
  bool worldSpace = true;      // false: particles move with the object
  ShapeKind particleShape = ShapeKind::Circle;

  static void Declare(FieldTable<Behaviour>& t);

  struct Particle {
    Vec2 position;  // world or local, as worldSpace says
    Vec2 velocity;
    float age = 0, lifetime = 1;
  };

  void Play();  // restarts the cycle (and the random sequence) unless already playing
  void Stop();  // stops emitting; live particles run out
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by dt seconds (called with the frame time every frame).
  void Simulate(float dt);

  void OnEnable() override;
  void Update() override;
  void Draw(Painter& painter) override;

 private:
  float Random01();
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0;
  float emitCarry_ = 0;
  uint64_t rng_ = 1;
};

}  // namespace eng
