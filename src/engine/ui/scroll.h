#pragma once
// Scrolling: a ScrollRect clips its children to its own rectangle and moves its content
// when dragged; a Scrollbar shows and sets the position, value 1 = top for a vertical bar.
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ui/button.h"

namespace engine {

class Scrollbar : public Component {
  ENGINE_COMPONENT(Scrollbar)
 public:
  float value = 1;    // 0..1; a vertical bar's 1 is the top
  float size = 0.3f;  // the handle's share of the bar
  void Reflect(FieldVisitor& v) override { v.Float("value", value); }
};

class ScrollRect : public Component, public PointerHandler {
  ENGINE_COMPONENT(ScrollRect)
 public:
  DrawRole Role() const override { return DrawRole::Scroll; }
  Ref<GameObject> content;           // the object moved by scrolling; its children are clipped
  Ref<Scrollbar> verticalScrollbar;  // kept in step both ways (may be empty)
  bool vertical = true;              // the directions a drag scrolls in
  bool horizontal = false;
  float offset = 0;  // how far the content is scrolled (pixels, >= 0)
  void Reflect(FieldVisitor& v) override {
    v.Reference("content", content);
    v.Reference("verticalScrollbar", verticalScrollbar);
    v.Float("offset", offset);
  }
  float MaxOffset() const;  // how far the content can scroll (0 when it fits)
  void OnPointerDown(Vec2 p) override { last = p; }
  void OnDrag(Vec2 p) override;
  void LateUpdate() override;

 private:
  Vec2 last;
};

// Arranges the active children of its object in a row, a column or a grid, in child order,
// and sizes the object to hold them.
class LayoutGroup : public Component {
  ENGINE_COMPONENT(LayoutGroup)
 public:
  enum class Axis { Horizontal, Vertical, Grid } axis = Axis::Horizontal;
  Vec2 cellSize{120, 120};     // the place each child gets, design pixels
  float spacing = 12;          // between cells
  float padding = 12;          // around them all
  int columns = 3;             // grid only
  void LateUpdate() override;  // arranges again only when the children changed
  void OnEnable() override { Arrange(); }
  void Arrange();  // places the children now (after adding several in one frame)

 private:
  std::vector<const GameObject*> arranged;  // the active children at the last arrangement
  Vec2 arrangedCell;
  uint64_t checkedEdits = ~uint64_t{0};  // GameObject::TreeEdits() when they were last compared
};

}  // namespace engine
