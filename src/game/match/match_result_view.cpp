#include "game/match/match_result_view.h"

#include <string>

#include "engine/game_object.h"
#include "engine/time.h"

namespace game {

void MatchResultView::Start() {
  engine::SetActive(playerStand, true);
  if (GameManager* gm = manager.Get())
    if (engine::Text* t = targetText.Get()) t->text = "Reach " + std::to_string(gm->winScore) + " to win";
}

namespace {
// The player's character has reached the spot the result sends her to.
bool AtHerSpot(const GameManager& gm) {
  const engine::GameObject* player = gm.playerCharacter.Get();
  const engine::GameObject* spot = (gm.PlayerWon() ? gm.winnerLocation : gm.playerLoserLocation).Get();
  if (!player || !spot) return true;
  // Why: the glide only ever approaches its target; this close her feet are above the banner.
  return engine::Vec3::Distance(player->position(), spot->position()) < 0.15f;
}
}  // namespace

void MatchResultView::Update() {
  GameManager* gm = manager.Get();
  if (shown || !gm || !gm->ResultKnown()) return;
  constexpr float kLongestGlide = 3;  // seconds: the banner comes then whatever the markers say
  waited += engine::Time::deltaTime;
  if (!AtHerSpot(*gm) && waited < kLongestGlide) return;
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
  v.Float("waited", waited);
  v.Reference("manager", manager);
  v.Reference("targetText", targetText);
  v.Reference("resultBanner", resultBanner);
  v.Reference("resultText", resultText);
  v.Reference("coinsWonText", coinsWonText);
  v.Reference("controls", controls);
  v.Reference("playerStand", playerStand);
}

}  // namespace game
