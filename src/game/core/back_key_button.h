#pragma once
// Makes the back key press the button on the same object, on a screen whose only way on is
// that button (a panel that replaced a scene that could not be built).
#include "engine/component.h"

namespace game {

class BackKeyButton : public engine::Component {
  ENGINE_COMPONENT(BackKeyButton)
 public:
  void Update() override;  // the back key went down: Click() the button, as a tap would
};

}  // namespace game
