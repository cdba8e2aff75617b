#pragma once
// A Canvas makes its object a UI root: everything below it is laid out in design-screen
// pixels and drawn above the world, canvases in sortingOrder, each in tree order.
#include "engine/component.h"

namespace engine {

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
  int sortingOrder = 0;
  DrawRole Role() const override { return DrawRole::Canvas; }
  void Reflect(FieldVisitor& v) override { v.Int("sortingOrder", sortingOrder); }
};

}  // namespace engine
