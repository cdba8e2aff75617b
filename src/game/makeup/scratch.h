#pragma once
// The stroke painter of a match scene: while painting is on it stamps one copy of the mask
// template per frame under the target point and files it under the container of the makeup
// kind in force. Items set to show only inside masks appear along the stroke.
//
// A piece filed under a container is a stamp of the container's MaskStamps (a plain mask
// template: a SpriteMask and nothing else), so a stroke of thousands of pieces adds no object
// to the frame's walks; other templates, and pieces without a container, are copied as
// objects. PieceCount and PiecePositions tell both kinds apart from nothing.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"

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

  // The pieces filed under `container` (copies and stamps), and where each one is.
  static int PieceCount(const engine::GameObject* container);
  static std::vector<engine::Vec3> PiecePositions(const engine::GameObject* container);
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
