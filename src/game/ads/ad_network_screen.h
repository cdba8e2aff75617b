#pragma once
// What the desktop ad stand-ins put on screen, drawn in the immediate GUI pass after the
// advertising manager's waiting overlay: the banner strips, the full-screen ad card (network
// and format named, a countdown and a close control) and, toggled with F2, the ad inspector.
// In the window a click on the card's close control ends the ad (cut short before its
// countdown has run out). The drawing handles no other input.
#include <string>
#include <vector>

#include "engine/component.h"

namespace game {

class AdNetworkScreen : public engine::Component {
  ENGINE_COMPONENT(AdNetworkScreen)
 public:
  bool inspectorVisible = false;  // F2 toggles

  // The inspector as text lines (also what the F2 overlay shows).
  static std::vector<std::string> InspectorLines();
  // The close control of the full-screen card, in design-screen pixels.
  static engine::Rect CloseControl();

  void Update() override;
  void OnGUI(engine::Gui& gui) override;
  void Reflect(engine::FieldVisitor& v) override { v.Bool("inspectorVisible", inspectorVisible); }
};

}  // namespace game
