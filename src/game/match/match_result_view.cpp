/*
 * Presents the match result by polling the controller. Start writes the target score, and Update
 * waits each frame until the controller knows the result, then fills the texts before it shows the
 * banner and controls. Missing scene references are skipped one by one.
 */
#include "game/match/match_result_view.h"

#include <string>

#include "engine/game_object.h"

namespace game {

void MatchResultView::Start() {
  engine::SetActive(playerStand, true);
  if (GameManager* gm = manager.Get())
    if (engine::Text* t = targetText.Get()) t->text = "Reach " + std::to_string(gm->winScore) + " to win";
}

void MatchResultView::Update() {
  GameManager* gm = manager.Get();
  if (shown || !gm || !gm->ResultKnown()) return;
  // Latched before the work, because CheckOpponentRematch makes a random draw and a second call
  // could give the opponent another chance.
  shown = true;
  const bool won = gm->PlayerWon();
  if (engine::Text* t = resultText.Get()) t->text = won ? "You win!" : "You lose";
  if (engine::Text* t = coinsWonText.Get()) t->text = "+" + std::to_string(GameManager::CoinsFor(won));
  if (engine::GameObject* b = resultBanner.Get()) b->SetActive(true);
  if (engine::GameObject* c = controls.Get()) c->SetActive(true);
  gm->CheckOpponentRematch();
}

void MatchResultView::Reflect(engine::FieldVisitor& v) {
  v.Bool("shown", shown);
  v.Reference("manager", manager);
  v.Reference("targetText", targetText);
  v.Reference("resultBanner", resultBanner);
  v.Reference("resultText", resultText);
  v.Reference("coinsWonText", coinsWonText);
  v.Reference("controls", controls);
  v.Reference("playerStand", playerStand);
}

}  // namespace game
