#pragma once
// Keeps a UI object over a point of a world object (a name tag over a character's head) as
// the object moves and scales: every frame, after the motions, it takes the main camera's
// screen point of target + offset scaled by the target's scale. While `over` (the winner's
// crown) is shown above the target, it rides at `overOffset` instead, clearing it.
#include "engine/component.h"
#include "engine/math_types.h"

namespace game {

class WorldAnchoredLabel : public engine::Component {
  ENGINE_COMPONENT(WorldAnchoredLabel)
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 offset;  // world units at scale 1
  engine::Ref<engine::GameObject> over;
  engine::Vec3 overOffset;

  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }
  void Reflect(engine::FieldVisitor& v) override {
    v.Reference("target", target);
    v.Reference("over", over);
  }

 private:
  void Follow();
};

}  // namespace game
