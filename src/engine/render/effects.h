#pragma once
// Visual effects: particle bursts, tweens of position/scale/alpha, and an animator holding
// boolean parameters. All run on game time. Particles use their own generator so effects
// never change the game's seeded random draws.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  DrawRole Role() const override { return DrawRole::Particles; }
  Sprite sprite;
  Color color;
  int burstCount = 24;     // particles per Play
  float lifetime = 1.2f;
  float speed = 2.5f;      // world units (or pixels*100 in UI) per second
  float startSize = 0.25f; // world units (UI: times 100 pixels)
  float gravity = -1.5f;
  bool loop = false;       // emit a new burst whenever the last one ended
  bool playOnAwake = false;
  int sortingOrder = 100;
  void Reflect(FieldVisitor& v) override { v.Bool("isPlaying", playing); }

  void Play();
  void Stop();
  bool isPlaying() const { return playing; }
  int PlayCount() const { return plays; }
  void Awake() override { if (playOnAwake) Play(); }
  void Update() override;

  struct Particle { Vec3 pos, vel; float age, life, size; };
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
  float duration = 0.35f;
  float delay = 0;
  bool loop = false;
  bool autoPlay = false;
  void Reflect(FieldVisitor& v) override { v.Bool("playing", playing); }

  void Play();  // (re)starts from the beginning
  bool IsPlaying() const { return playing; }
  int PlayCount() const { return plays; }
  void OnEnable() override { if (autoPlay) Play(); }
  void Update() override;
  float Alpha() const { return alpha; }  // for Fade: current alpha multiplier

 private:
  void Apply(float t);
  float elapsed = 0;
  bool playing = false;
  int plays = 0;
  float alpha = 1;
};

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
