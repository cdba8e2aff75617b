#pragma once
// The marks that show what is chosen in the match's lists: the open category tab, the worn
// item and the applied makeup tool each get a ring (a child "selectedMark" over the whole
// entry) that is on show exactly while they are the choice.
#include <string>

#include "engine/component.h"

namespace game {

// On a list (the content of an item or tool list): entry i is chosen while child i of `items`
// (the category's container on the character) is shown; a tool being dragged hides its mark.
// Entries made after the list (item buttons) get their ring on the first frame they are seen.
class ListSelectionMarks : public engine::Component {
  ENGINE_COMPONENT(ListSelectionMarks)
 public:
  static constexpr const char* kMarkName = "selectedMark";
  engine::Ref<engine::GameObject> items;
  std::string markImage;  // the ring's picture, 9-sliced with markBorder
  float markBorder = 0;

  void LateUpdate() override;  // after the picks and the list's arrangement of this frame
  void Reflect(engine::FieldVisitor& v) override {
    v.Reference("items", items);
    v.String("markImage", markImage);
  }
};

// On a category tab: its mark shows while the panel the tab opens is on screen.
class TabSelectionMark : public engine::Component {
  ENGINE_COMPONENT(TabSelectionMark)
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> mark;

  void LateUpdate() override;
  void Reflect(engine::FieldVisitor& v) override {
    v.Reference("panel", panel);
    v.Reference("mark", mark);
  }
};

}  // namespace game
