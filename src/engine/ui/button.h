#pragma once
// A button: a press and release over it calls onClick, while interactable. Its state shows
// in colours that multiply the colours of its graphics: its target graphic (the Image on the
// same object, if any) takes normalColor, or pressedColor while held; a button that is not
// interactable draws its target graphic and every graphic below it (icon, caption) in
// disabledColor, so a control that stopped responding also looks it.
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ui/event.h"

namespace engine {

class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  DrawRole Role() const override { return DrawRole::Button; }
  Event<> onClick;           // runs inside the input step of the frame, before any Update
  bool interactable = true;  // false: presses are taken (nothing behind gets them) but never click
  bool pressed = false;      // the pointer is held down on it
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.72f, 0.72f, 0.72f, 0.5f};
  void Reflect(FieldVisitor& v) override { v.Bool("interactable", interactable); }
  // Calls the click listeners as a completed tap would.
  void Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
  }
  // What the button's own target graphic is multiplied by now.
  Color StateColor() const { return !interactable ? disabledColor : pressed ? pressedColor : normalColor; }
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
