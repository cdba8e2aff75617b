#pragma once
// Visual effects: particle bursts, tweens of position/scale/alpha, and an animator holding
// boolean parameters. All run on game time. Particles use their own generator so effects
// never change the game's seeded random draws.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  DrawRole Role() const override { return DrawRole::Particles; }
  Sprite sprite;  // each particle's picture (empty: a square of `color`)
  Color color;
  int burstCount = 24;      // particles per Play
  float lifetime = 1.2f;    // seconds a particle lives
  float speed = 2.5f;       // world units (or pixels*100 in UI) per second
  float startSize = 0.25f;  // world units (UI: times 100 pixels)
  float gravity = -1.5f;    // added to the vertical speed each second
  bool loop = false;        // emit a new burst whenever the last one ended
  bool playOnAwake = false;
  int sortingOrder = 100;  // among the sprites of the world
  void Reflect(FieldVisitor& v) override { v.Bool("isPlaying", playing); }

  // Emits a burst of burstCount at the object's position (and again when each ends, with loop).
  void Play();
  // Ends the effect: no new bursts, and the particles in flight are gone at once.
  void Stop();
  bool isPlaying() const { return playing; }
  // How many times Play was called (tests check effects with it).
  int PlayCount() const { return plays; }
  void Awake() override {
    if (playOnAwake) Play();
  }
  void Update() override;

  // A particle in flight, for drawing (world units, or screen pixels in UI).
  struct Particle {
    Vec3 pos, vel;
    float age, life, size;
  };
  const std::vector<Particle>& Particles() const { return particles; }

 private:
  std::vector<Particle> particles;
  bool playing = false;
  bool ui = false;
  int plays = 0;
  uint32_t rng = 12345;
};

class Tween : public Component {
  ENGINE_COMPONENT(Tween)
 public:
  DrawRole Role() const override { return DrawRole::Tween; }
  enum class Kind { Move, Scale, Fade, Punch } kind = Kind::Scale;
  Vec3 from{0.6f, 0.6f, 1}, to{1, 1, 1};  // Fade uses from.x/to.x as alpha
  float duration = 0.35f;                 // seconds of game time
  float delay = 0;                        // seconds before it starts
  bool loop = false;                      // starts over at the end
  bool autoPlay = false;                  // plays on every OnEnable
  void Reflect(FieldVisitor& v) override { v.Bool("playing", playing); }

  void Play();  // (re)starts from the beginning, after `delay`
  bool IsPlaying() const { return playing; }
  // How many times it started (autoPlay on each OnEnable included).
  int PlayCount() const { return plays; }
  void OnEnable() override {
    if (autoPlay) Play();
  }
  void Update() override;
  float Alpha() const { return alpha; }  // for Fade: current alpha multiplier

 private:
  void Apply(float t);
  float elapsed = 0;
  bool playing = false;
  int plays = 0;
  float alpha = 1;
};

// Holds named boolean parameters that scripts set and others read; it plays no animation.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  void SetBool(const std::string& name, bool value) { bools[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
  }

 private:
  std::unordered_map<std::string, bool> bools;
};

}  // namespace engine
