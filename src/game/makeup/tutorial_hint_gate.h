#pragma once
// Keeps a tutorial hint's pointer honest: the pointer (`visual`) is shown only while the
// control it points into (`watch`, e.g. the category bar or a content panel) is on screen,
// so a player who wandered off (back key, other mode) never sees a hand over nothing, and
// only while a press on `control` (the control it points at, if set) would reach it, so a
// dialog or popup over the screen hides the hand with what it points at. With
// `hideWhileHeld` the pointer also steps aside while the player holds the pointer down (her
// own drag is under way and a second, demonstrating tool would only confuse).
#include "engine/component.h"

namespace game {

class TutorialHintGate : public engine::Component {
  ENGINE_COMPONENT(TutorialHintGate)
 public:
  engine::Ref<engine::GameObject> visual, watch, control;
  bool hideWhileHeld = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game
