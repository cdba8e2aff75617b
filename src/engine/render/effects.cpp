/*
 * Advances particle bursts and tweens by Time::deltaTime on each Update, which returns at once
 * unless the effect is playing. Play starts either effect afresh. Particles are only simulated
 * here, while a tween writes its result to its object's transform or to its own alpha.
 */
#include "engine/render/effects.h"
#include "engine/game_object.h"

#include <cmath>

#include "engine/time.h"

namespace engine {

void ParticleSystem::Play() {
  playing = true;
  ++plays;
  particles.clear();
  Vec3 origin = gameObject() ? gameObject()->position() : Vec3{};
  // UI particles live in screen pixels with y down.
  ui = gameObject() && gameObject()->IsUi();
  float k = ui ? 100.f : 1.f;
  for (int i = 0; i < burstCount; ++i) {
    auto next = [&] {
      // The state carries over between bursts, so they differ from one another; the top 24 bits
      // give a value in [0, 1).
      rng = rng * 1664525u + 1013904223u;
      return (rng >> 8) / 16777216.f;
    };
    float angle = next() * 6.2831853f;
    float sp = speed * (0.4f + 0.6f * next());
    particles.push_back({origin,
                         {std::cos(angle) * sp * k, std::sin(angle) * sp * k, 0},
                         0,
                         lifetime * (0.6f + 0.4f * next()),
                         startSize * (0.6f + 0.8f * next())});
  }
}

void ParticleSystem::Stop() {
  playing = false;
  particles.clear();
}

void ParticleSystem::Update() {
  if (!playing) return;
  float dt = Time::deltaTime;
  for (auto& p : particles) {
    p.age += dt;
    p.vel.y += gravity * dt * (ui ? -100.f : 1.f);
    p.pos = p.pos + p.vel * dt;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
  if (particles.empty()) {
    if (loop) Play();
    else playing = false;
  }
}

void Tween::Play() {
  elapsed = 0;
  playing = true;
  ++plays;
  Apply(0);
}

void Tween::Update() {
  if (!playing) return;
  elapsed += Time::deltaTime;
  // With delay 0.5 and duration 2, elapsed 1.5 gives t = 0.5; during the delay t is negative and
  // held at 0.
  float t = duration > 0 ? (elapsed - delay) / duration : 1;
  if (t < 0) t = 0;
  if (t >= 1) {
    if (loop) {
      // Going back to delay, not 0, keeps later rounds from waiting again.
      elapsed = delay;
      t = 0;
    } else {
      t = 1;
      playing = false;
    }
  }
  Apply(t);
}

void Tween::Apply(float t) {
  float e = 1 - (1 - t) * (1 - t);  // ease out
  GameObject* o = gameObject();
  switch (kind) {
    case Kind::Move: o->localPosition = Vec3::Lerp(from, to, e); break;
    case Kind::Scale: o->localScale = Vec3::Lerp(from, to, e); break;
    case Kind::Fade: alpha = from.x + (to.x - from.x) * e; break;
    case Kind::Punch: {
      // Swells and settles back on `to`: t = 0.5 gives k of about 1.1, t = 1 gives 1.
      float k = 1 + 0.2f * std::sin(t * 3.14159f) * (1 - t);
      o->localScale = {to.x * k, to.y * k, to.z};
      break;
    }
  }
}

}  // namespace engine
