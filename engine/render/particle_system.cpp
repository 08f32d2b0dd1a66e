/*
 * Runs a seeded particle emitter. Play resets the clock, the emission remainder and the generator,
 * then fires the first burst. Update passes the frame time to Simulate, which moves and expires
 * live particles before it emits new ones, so a newborn first moves on the next step. Spawn stores
 * positions in world or object space as worldSpace says, and Draw picks its transform by the same
 * flag.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

ENG_REGISTER(ParticleSystem)

void ParticleSystem::Declare(FieldTable<Behaviour>& t) {
  Renderer2D::Declare(t);
  t.Add("playOnAwake", &ParticleSystem::playOnAwake);
  t.Add("loop", &ParticleSystem::loop);
  t.Add("duration", &ParticleSystem::duration);
  t.Add("rateOverTime", &ParticleSystem::rateOverTime);
  t.Add("burstCount", &ParticleSystem::burstCount);
  t.Add("startLifetime", &ParticleSystem::startLifetime);
  t.Add("lifetimeVariation", &ParticleSystem::lifetimeVariation);
  t.Add("startSpeed", &ParticleSystem::startSpeed);
  t.Add("speedVariation", &ParticleSystem::speedVariation);
  t.Add("direction", &ParticleSystem::direction);
  t.Add("spread", &ParticleSystem::spread);
  t.Add("emitRadius", &ParticleSystem::emitRadius);
  t.Add("gravityModifier", &ParticleSystem::gravityModifier);
  t.Add("startColor", &ParticleSystem::startColor);
  t.Add("endColor", &ParticleSystem::endColor);
  t.Add("startSize", &ParticleSystem::startSize);
  t.Add("endSize", &ParticleSystem::endSize);
  t.Add("maxParticles", &ParticleSystem::maxParticles);
  t.Add("seed", &ParticleSystem::seed);
  t.Add("worldSpace", &ParticleSystem::worldSpace);
  t.Add("particleShape", &ParticleSystem::particleShape);
}

// The state must not be zero, or it would stay zero. Keeping the top 24 bits and dividing by 2^24
// is exact in a float, so the result is at least 0 and below 1.
float ParticleSystem::Random01() {
  // xorshift64*: small, fast and the same on every platform
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
  // The cast through uint32_t stops a negative seed from sign-extending: -1 flips only the low 32
  // bits.
  rng_ = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(static_cast<uint32_t>(seed));
  if (rng_ == 0) rng_ = 1;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

// Works while stopped too. Particles over maxParticles are dropped, not owed to a later call.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) Spawn();
}

// The order and number of Random01 calls are part of the effect: changing them changes what a
// given seed looks like.
void ParticleSystem::Spawn() {
  float rot = worldSpace ? object().rotation() : 0;
  float angle = (direction + rot + (Random01() - 0.5f) * spread) * mathf::kDeg2Rad;
  float speed = startSpeed * (1 - speedVariation * Random01());
  // The floor keeps lifetime above zero, because Draw divides by it.
  float life = std::max(1e-3f, startLifetime * (1 - lifetimeVariation * Random01()));
  // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
  // radius, which encloses a quarter of the area.
  float ra = Random01() * 2 * mathf::kPi, rr = emitRadius * std::sqrt(Random01());
  Vec2 origin = worldSpace ? object().position().xy() : Vec2{};
  Particle p;
  p.position = origin + Vec2{std::cos(ra) * rr, std::sin(ra) * rr};
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.lifetime = life;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= 9.81f * gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  float cycle = std::max(duration, 1e-3f);
  float before = elapsed_;
  elapsed_ += dt;
  float emitFor = dt;
  if (!loop && elapsed_ >= cycle) {
    // Emission covers only what was left of the cycle: with duration 2, before at 1.9 and dt 0.3,
    // it emits for 0.1 seconds.
    emitFor = std::max(0.f, cycle - before);
    playing_ = false;
  }
  // The fraction is carried over, so low rates still emit: 10 per second at 60 frames adds about
  // 0.17 a frame, one particle every six frames or so.
  emitCarry_ += rateOverTime * emitFor;
  int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  Emit(n);
  if (loop && elapsed_ >= cycle) {
    elapsed_ = std::fmod(elapsed_, cycle);
    Emit(burstCount);
  }
}

void ParticleSystem::OnEnable() {
  Renderer2D::OnEnable();
  if (!playOnAwake) return;
  // Play returns at once while playing_ is set, so it is cleared to force a restart.
  playing_ = false;
  Clear();
  Play();
}

void ParticleSystem::Update() { Simulate(world().time.deltaTime); }

void ParticleSystem::Draw(Painter& p) {
  if (particles_.empty()) return;
  Affine2 local = worldSpace ? Affine2{} : Affine2::TRS(object().position().xy(), object().rotation(),
                                                        {object().lossyScale().x, object().lossyScale().y});
  ScopedTransform st(p, local);
  ShapeParams shape{particleShape, 0.3f, nullptr};
  for (const Particle& q : particles_) {
    float t = mathf::Clamp01(q.age / q.lifetime);
    Color c{mathf::Lerp(startColor.r, endColor.r, t), mathf::Lerp(startColor.g, endColor.g, t),
            mathf::Lerp(startColor.b, endColor.b, t), mathf::Lerp(startColor.a, endColor.a, t)};
    float s = mathf::Lerp(startSize, endSize, t);
    DrawShape(p, shape, q.position, {s, s}, ShapeStyle(c));
  }
}

}  // namespace eng
