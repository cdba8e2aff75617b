#pragma once
// Puts a tutorial pointer on its first target the first time it comes on screen, so a hand
// that appears with its step starts at the control it shows (not wherever it was built) and
// does not first glide across the screen. Later showings leave it where it was: the pointer
// then goes on towards the same target, as it always does. Add it before the pointer's
// TutorialMoveToTarget so its first placement comes before the first move.
#include "engine/component.h"

namespace game {

class TutorialPointerStart : public engine::Component {
  ENGINE_COMPONENT(TutorialPointerStart)
 public:
  void OnEnable() override;    // places it at once, as well as the target stands by then
  void Update() override;      // holds the pointer still during its first frame on screen ...
  void LateUpdate() override;  // ... and puts it on its target once lists have laid out and scrolled
  void Reflect(engine::FieldVisitor& v) override;
  bool Placed() const { return placed; }

 private:
  bool PlaceOnFirstTarget();
  bool placed = false;   // put on its target at the first showing
  bool settled = false;  // its first frame on screen is over
  bool held = false;     // the pointer was held still for that frame
};

}  // namespace game
