#pragma once
// What the desktop ad stand-ins put on screen, drawn in the immediate GUI pass after the
// advertising manager's waiting overlay: the banner strips, the full-screen ad card (a made-up
// advertisement with an "Ad" badge, its countdown and a close control) and, toggled with F2,
// the ad inspector, the one place that names networks and units.
//
// It is also the screen's cover while a full-screen ad or the waiting overlay is up: the game
// then gets no input at all, as under an ad's own activity on a phone. A tap on the card's
// close control, or the back key (Escape), ends the ad (cut short while its countdown runs); a
// tap elsewhere on the ad is its click. Over the waiting overlay every input is ignored.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/screen_cover.h"

namespace game {

class AdNetworkScreen : public engine::Component, public engine::ScreenCover {
  ENGINE_COMPONENT(AdNetworkScreen)
 public:
  bool inspectorVisible = false;  // F2 toggles

  // The inspector as text lines (also what the F2 overlay shows).
  static std::vector<std::string> InspectorLines();
  // The close control of the full-screen card, in design-screen pixels.
  static engine::Rect CloseControl();

  void Awake() override;  // registers as the screen's cover
  void Update() override;
  void OnGUI(engine::Gui& gui) override;
  void Reflect(engine::FieldVisitor& v) override { v.Bool("inspectorVisible", inspectorVisible); }

  bool CoversScreen() const override;
  std::string CoverName() const override;
  void OnCoveredInput(const engine::InputEvent& event) override;

 private:
  void CloseAd();
  enum class Press { None, OnClose, OnAd };
  Press press = Press::None;  // where the press now held on the ad began
};

}  // namespace game
