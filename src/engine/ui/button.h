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
  Event<> onClick;           // runs inside the input step of the frame, before any Update
  bool interactable = true;  // false: presses are taken (nothing behind gets them) but never click
  bool pressed = false;      // the pointer is held down on it
  void Reflect(FieldVisitor& v) override { v.Bool("interactable", interactable); }
  // Calls the click listeners as a completed tap would.
  void Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
  }
};

// Mix-in for components that follow a press: down, drag while held, up. The calls come from
// the frame's input step, before Update, with design-screen points (y down); only the
// nearest handler above the pressed graphic gets them.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(Vec2 /*screen*/) {}  // the press began on this object
  virtual void OnDrag(Vec2 /*screen*/) {}         // each frame the held pointer moved
  virtual void OnPointerUp(Vec2 /*screen*/) {}    // the press ended, wherever the pointer is
};

}  // namespace engine
