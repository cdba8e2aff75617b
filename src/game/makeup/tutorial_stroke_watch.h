#pragma once
// A tutorial step that is passed by painting: while `step` (a hint) is on show, it waits until
// the stroke painter holds at least `minPieces` pieces of its kind (the player rubbed the tool
// over the matching part of the face) and the pointer has been let go; then it hides `step`
// and `alsoHide` and shows `next`. A tool released without touching the face passes nothing.
#include <vector>

#include "engine/component.h"
#include "game/makeup/ui_element_dragger.h"

namespace game {

class TutorialStrokeWatch : public engine::Component {
  ENGINE_COMPONENT(TutorialStrokeWatch)
 public:
  Tooltype kind = Tooltype::Lipstick;
  int minPieces = 3;
  engine::Ref<engine::GameObject> step;
  std::vector<engine::Ref<engine::GameObject>> next, alsoHide;

  void Reflect(engine::FieldVisitor& v) override;
  void LateUpdate() override;  // after the painter's stamping and the tools' release
  bool StrokeSeen() const { return strokeSeen; }

 private:
  bool strokeSeen = false;
};

}  // namespace game
