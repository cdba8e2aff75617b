#pragma once
// The stroke painter of a match scene: while painting is on it stamps one copy of the mask
// template per frame under the target point and files it under the container of the makeup
// kind in force. Items set to show only inside masks appear along the stroke.
#include <string>

#include "engine/component.h"

namespace game {

class Scratch : public engine::Component {
  ENGINE_COMPONENT(Scratch)
 public:
  static engine::Ref<Scratch> instance;

  engine::Ref<engine::GameObject> mask;  // the stamped piece (a sprite-mask dab)
  engine::Ref<engine::GameObject> parentObject, lipstickTargetPosition, eyelashesTargetPosition, eyebrowsTargetPosition,
      blushesTargetPosition;                       // kept for the scene; nothing reads them
  engine::Ref<engine::GameObject> targetPosition;  // the point that paints (screen position)
  engine::Ref<engine::GameObject> lipstickParent, eyebrowsParent, eyelashesParent, blushesParent;
  bool canDraw = false;
  bool lipstick = false, eyelashes = false, eyebrows = false, blushes = false;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;  // stamping

  // Sets the kind in force: "Lipsticks", "Blushes", "Eyelashes" or "Eyebrows"; any other
  // name changes nothing.
  void SelectParent(const std::string& parent);
  void ActivateTool(engine::GameObject* tool);
  // Erases the pieces of the kind in force.
  void DeleteAllChildren();
  // Erases the pieces of all four kinds.
  void DeleteAllChildrenUnconditionally();
};

// A world-space handle that switches the painter on while it is held and follows the pointer.
class Dragger : public engine::Component {
  ENGINE_COMPONENT(Dragger)
 public:
  engine::Ref<Scratch> scratch;
  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;  // press/release on its collider, and following the pointer

 private:
  float startPosX = 0, startPosY = 0;
  bool pressed = false;
};

}  // namespace game
