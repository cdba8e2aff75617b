#pragma once
// A button: a press and release over it calls onClick, while interactable. Its target
// graphic (the Image on the same object, if any) is darkened while pressed, faded when
// not interactable.
#include "engine/component.h"
#include "engine/ui/event.h"

namespace engine {

class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  DrawRole Role() const override { return DrawRole::Button; }
  Event<> onClick;
  bool interactable = true;
  bool pressed = false;  // the pointer is held down on it
  void Reflect(FieldVisitor& v) override { v.Bool("interactable", interactable); }
  // Calls the click listeners as a completed tap would.
  void Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
  }
};

// Mix-in for components that follow a press: down, drag while held, up.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(Vec2 /*screen*/) {}
  virtual void OnDrag(Vec2 /*screen*/) {}
  virtual void OnPointerUp(Vec2 /*screen*/) {}
};

}  // namespace engine
