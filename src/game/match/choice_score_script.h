#pragma once
// The per-item script on every item object of a category container: the points the item adds
// when it is worn at scoring time, whether it starts locked, and its unlock price in coins.
#include "engine/component.h"

namespace game {

class ChoiceScoreScript : public engine::Component {
  ENGINE_COMPONENT(ChoiceScoreScript)
 public:
  int score = 0;        // points when worn at scoring time
  bool locked = false;  // the item's button must be unlocked before it applies the item
  // Why: the one button template carries one price, so each item brings its own and the
  // catalogue copies it onto the item's button with the lock flag.
  int price = 0;

  // The item's points.
  int GetScore() const { return score; }
  void Reflect(engine::FieldVisitor& v) override {
    v.Int("score", score);
    v.Bool("locked", locked);
    v.Int("price", price);
  }
};

}  // namespace game
