#pragma once
// An item button's open buy panel shown as a card in the left column, level with its item:
// the item's picture, the pay button with the price, the watch-ad button and a close control.
// It stands beside the model (over the category bar), so she stays in view with the item
// being bought. The card is a child of its item, so it scrolls and hides with the item's list;
// it stays between the top controls and the banner strip.
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

class BuyCard : public engine::Component {
  ENGINE_COMPONENT(BuyCard)
 public:
  engine::Ref<engine::Image> picture;  // the card's picture of the item
  engine::Ref<engine::Image> source;   // the item button's own picture, copied onto `picture`
  engine::Ref<engine::Button> close;
  float top = 104;     // screen y the card stays below (the top controls)
  float bottom = 870;  // screen y it stays above (the banner strip)
  float left = 4;      // screen x of its left edge: the left column, clear of the model

  void Start() override;  // wires the close control (each copy its own)
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }
  void Reflect(engine::FieldVisitor& v) override {
    v.Reference("picture", picture);
    v.Reference("source", source);
    v.Reference("close", close);
  }

 private:
  void Follow();
};

// Makes every graphic of `root`'s subtree draw and take presses outside the scroll views
// around it (a card that stands beside its clipped list).
void ShowOutsideScrollViews(engine::GameObject* root);

}  // namespace game
