// After the result: the simulated opponent's rematch request and answers, the rematch
// countdown, restarting the match and the return to the menu.
#include <string>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/match/game_manager.h"
#include "game/promo/cross_promo.h"

namespace game {
using engine::GameObject;
using engine::WaitForSeconds;

namespace {
constexpr const char* kPlayAgain = "I want to play again!";

// Shows a speech bubble, replacing its text when `text` is given.
void ShowBubble(const GameManager::ObjRef& bubble, const char* text) {
  GameObject* b = bubble.Get();
  if (!b) return;
  if (text)
    if (auto* label = b->GetComponentInChildren<engine::Text>(true)) label->text = text;
  b->SetActive(true);
}
// Gives null when the panel is gone or has no children; the countdown then still runs and reloads,
// just without a text.
engine::Text* LabelOfFirstChild(const GameManager::ObjRef& panel) {
  GameObject* p = panel.Get();
  if (!p || p->childCount() == 0) return nullptr;
  return p->GetChild(0)->GetComponentInChildren<engine::Text>(true);
}
void ReloadActiveScene() {
  engine::World& world = engine::World::Get();
  world.LoadScene(world.ActiveSceneIndex());
}
}  // namespace

void GameManager::CheckOpponentRematch() { StartCoroutine(CheckOpponentRematchRequest()); }

engine::Routine GameManager::CheckOpponentRematchRequest() {
  // Of the six values 0 to 5 only 0 and 1 carry on, so the opponent asks in one match out of
  // three.
  if (engine::Random::RangeInclusive(0, 5) > 1) co_return;
  // Set before the wait, so a player who presses rematch during that second already takes the
  // agreed path in RematchSequence.
  opponentRequestRematch = true;
  co_await WaitForSeconds(1);
  ShowBubble(opponentDialogue, kPlayAgain);
  AudioManager::PlayPopupSound();
}

void GameManager::Rematch() {
  AudioManager::PlayButtonSound();
  // Turned off before the sequence starts, so a second press cannot run two sequences and two
  // countdowns side by side.
  if (engine::Button* b = rematchButton.Get()) b->interactable = false;
  StartCoroutine(RematchSequence());
}

engine::Routine GameManager::RematchSequence() {
  engine::SetActive(playerDialogue, true);
  if (opponentRequestRematch) {
    co_await WaitForSeconds(1);
    StartCoroutine(RematchCountdown("00:0", false));
    co_return;
  }
  co_await WaitForSeconds(static_cast<float>(engine::Random::RangeInclusive(2, 4)));
  // Three of the five values 0 to 4 refuse, so a rematch the opponent did not ask for is accepted
  // two times in five.
  if (engine::Random::RangeInclusive(0, 4) <= 2) {
    // A refusal is final: the bubble's own scene text, the button stays disabled.
    ShowBubble(opponentDialogue, nullptr);
    AudioManager::PlayPopupSound();
    if (engine::Button* b = rematchButton.Get()) b->interactable = false;
    co_return;
  }
  ShowBubble(opponentDialogue, kPlayAgain);
  AudioManager::PlayPopupSound();
  co_await WaitForSeconds(1);
  StartCoroutine(RematchCountdown("0", true));
}

// The prefix is taken by value because the coroutine outlives the call, and a reference to the
// caller's temporary would dangle. "00:0" shows 00:04 down to 00:00, "0" shows 04 down to 00.
engine::Routine GameManager::RematchCountdown(std::string prefix, bool tick) {
  engine::SetActive(completeButtonsContainer, false);
  // While this panel is active, ReturnToResultScreen keeps the complete buttons hidden.
  engine::SetActive(rematchWaitPanel, true);
  int j = 4;
  if (engine::Text* label = LabelOfFirstChild(rematchWaitPanel)) label->text = prefix + std::to_string(j);
  for (;;) {
    co_await WaitForSeconds(1);
    if (tick) AudioManager::PlayTimeCounterSound();
    --j;
    // Leaves before the label is written, so 0 stays up for its full second and -1 is never shown.
    if (j < 0) break;
    if (engine::Text* label = LabelOfFirstChild(rematchWaitPanel)) label->text = prefix + std::to_string(j);
  }
  ReloadActiveScene();
}

void GameManager::RestartGame() { ReloadActiveScene(); }

void GameManager::GotoMainMenu() {
  AudioManager::PlayButtonSound();
  StartCoroutine(LoadSceneMenu());
}

engine::Routine GameManager::LoadSceneMenu() {
  engine::SetActive(loadingPanel, true);
  if (AdsInappManager* ads = AdsInappManager::instance.Get()) ads->ShowInterstitial();
  // The menu load follows this wait whether or not there was an ads manager to call.
  co_await WaitForSeconds(2);
  engine::World::Get().LoadScene("Menu");
  CrossPromo::ShowCrossPromotionIcon();
}

}  // namespace game
