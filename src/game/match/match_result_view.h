#pragma once
// The result screen's own widget: shows the score to reach while the count runs, and once
// the match controller knows the result and the player's character has glided to her spot
// (the winner's or the loser's, so the banner below the stands never crosses her), the win or
// loss banner with the coins won, the result controls, and gives the opponent its one chance
// to ask for a rematch.
#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "game/match/game_manager.h"

namespace game {

class MatchResultView : public engine::Component {
  ENGINE_COMPONENT(MatchResultView)
 public:
  engine::Ref<GameManager> manager;
  engine::Ref<engine::Text> targetText;  // "Reach N to win"
  engine::Ref<engine::GameObject> resultBanner;
  engine::Ref<engine::Text> resultText;      // "You win!" / "You lose"
  engine::Ref<engine::Text> coinsWonText;    // "+500"
  engine::Ref<engine::GameObject> controls;  // the result controls, shown with the result
  // The stand under the player's character: it comes up with the result screen and stays (on
  // the screenshot too), so the character is presented on a stand like the rival.
  engine::Ref<engine::GameObject> playerStand;

  void Start() override;
  void Update() override;  // watches for the result, once
  void Reflect(engine::FieldVisitor& v) override;

 private:
  bool shown = false;
  float waited = 0;  // since the result, while she glides to her spot
};

}  // namespace game
