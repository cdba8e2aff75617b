#include "game/match/idle_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "game/match/game_manager.h"

namespace game {
namespace {
// Seconds from one blink to the next, in turn; every third blink is a double one.
constexpr double kGaps[] = {2.6, 4.3, 3.1, 5.2, 3.7, 4.8, 2.9, 4.1};
constexpr int kGapCount = sizeof(kGaps) / sizeof(kGaps[0]);
constexpr double kSecondShut = 0.3;  // from the first shut of a double blink to its second
constexpr double kPi = 3.14159265358979323846;
}  // namespace

bool IdleMotion::LidsShutAt(double t, float blinkLength) {
  double at = 0;
  for (int k = 0; at <= t; ++k) {
    at += kGaps[k % kGapCount];
    if (t >= at && t < at + blinkLength) return true;
    if (k % 3 == 2 && t >= at + kSecondShut && t < at + kSecondShut + blinkLength) return true;
  }
  return false;
}

void IdleMotion::Start() {
  elapsed = 0;
  if (engine::GameObject* l = lids.Get()) l->SetActive(false);
}

void IdleMotion::Update() {
  elapsed += engine::Time::deltaTime;
  if (engine::GameObject* l = lids.Get()) {
    const bool shut = LidsShutAt(elapsed, blinkLength);
    if (l->activeSelf() != shut) l->SetActive(shut);
  }
  if (!breathing) return;
  GameManager* gm = GameManager::instance.Get();
  if (gm && gm->MatchCompleted()) {
    Breathe(0);  // the figure as it was, for the result to move
    breathing = false;
    return;
  }
  float wide = 1;
  if (const engine::Camera* cam = engine::Camera::main(); cam && wideSize > closeSize)
    wide = std::clamp((cam->orthographicSize - closeSize) / (wideSize - closeSize), 0.f, 1.f);
  Breathe(breathDepth * wide * static_cast<float>(std::sin(2 * kPi * elapsed / breathPeriod)));
}

void IdleMotion::Breathe(float amount) {
  engine::GameObject* o = gameObject();
  // Why the check: something else that placed the figure since (a glide, a scene's set-up)
  // decides where it stands; a figure as this left it goes on from the place it had before.
  if (!applied || !(o->localPosition == setPosition) || !(o->localScale == setScale)) {
    basePosition = o->localPosition;
    baseScale = o->localScale;
  }
  // swelling about the feet: they stay where they stand
  engine::Vec3 pos = basePosition, scale = baseScale;
  pos.y -= scale.y * feetY * amount;
  scale.y *= 1 + amount;
  scale.x *= 1 - amount * 0.4f;
  o->localPosition = setPosition = pos;
  o->localScale = setScale = scale;
  applied = true;
}

void IdleMotion::Reflect(engine::FieldVisitor& v) {
  v.Reference("lids", lids);
  v.Float("breathDepth", breathDepth);
  v.Float("breathPeriod", breathPeriod);
  v.Float("blinkLength", blinkLength);
}

}  // namespace game
