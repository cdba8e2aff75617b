#pragma once
// A tutorial step that is passed by colouring a part of the face: while `step` (a hint) is on
// show, it waits until the player has put an item of its kind on the face and let the pointer
// go, then hides `step` and `alsoHide` and shows `next`. The item is on when the stroke painter
// held at least `minPieces` pieces of its kind (she rubbed the tool over the matching part of
// the face), or when the match shows an item of the kind whole after a pick of it (a tool
// dropped on the face, or let go anywhere, puts its item on whole). A tool pressed and let go
// of another kind passes nothing.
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
  bool ItemOn() const;  // the match shows a picked item of the kind whole
  bool strokeSeen = false;
};

}  // namespace game
