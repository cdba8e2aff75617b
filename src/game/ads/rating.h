#pragma once
// The star rating dialog: five stars, a rate button that opens the game's store page through
// the advertising manager, and a close button. The buttons appear once a star is chosen; how
// many stars were chosen is not kept and changes nothing about where the rate button leads.
#include <vector>

#include "engine/component.h"
#include "engine/render/sprite.h"

namespace game {

class Rating : public engine::Component {
  ENGINE_COMPONENT(Rating)
 public:
  engine::Ref<engine::GameObject> rateUs;              // the dialog; active while open
  std::vector<engine::Ref<engine::GameObject>> Stars;  // five star buttons, each with an image
  engine::Sprite filled;                               // a chosen star
  engine::Sprite Empty;                                // a star not chosen
  static engine::Ref<Rating> instance;                 // set when the dialog is created
  engine::Ref<engine::Component> StarAnimator;         // the stars' invitation animation
  engine::Ref<engine::GameObject> rateUsButton;        // carries a tween played on a choice
  engine::Ref<engine::GameObject> CloseButton;

  void Awake() override;  // takes the instance slot
  void Reflect(engine::FieldVisitor& v) override;

  // Opens the dialog with no choice made: stars 3 to 5 empty, the animation on, no buttons.
  void OpenRateus();
  // Star i (0 for the first) was tapped: stars 1 to i+1 filled, animation off, buttons shown.
  void StarSelected(int i);
  // The rate button: the game's store page (AdsInappManager::RateUs); the dialog stays open.
  void RateUs();
  // The close button: promotion icon back, dialog hidden, stars 1 and 2 filled for next time.
  void CloseRateUs();
  // All five stars empty and the decorations of stars 3 to 5 hidden.
  void DisableAllStars();

 private:
  void SetStar(int n, const engine::Sprite& sprite);
  void SetAnimator(bool on);
};

}  // namespace game
