// The matchmaking show of the menu: opponent roulette, "Match Found!", theme roulette,
// count-down, versus panel, interstitial request and the load of the match scene.
#include <string>

#include "engine/content.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/render/effects.h"
#include "engine/world.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/core/content_parts.h"
#include "game/core/player_name.h"
#include "game/core/pref_keys.h"
#include "game/match/match_scene_data.h"
#include "game/menu/main_menu_manager.h"
#include "game/promo/cross_promo.h"

namespace game {
using engine::GameObject;
using engine::Preferences;

namespace {
// Match scene of each "SelectedMode" value.
constexpr const char* kModeScenes[] = {"City", "Indian", "Beach", "Party"};

// The match scene of the chosen theme, or the tutorial match on the first run.
std::string NextMatchScene() {
  if (Preferences::GetInt(keys::kFirstTime) == 0) return "TutorialParty";
  int mode = Preferences::GetInt(keys::kSelectedMode);
  // Why: an edited save could hold any number; an unknown mode plays the first theme.
  return mode >= 0 && mode <= 3 ? kModeScenes[mode] : kModeScenes[0];
}
constexpr int kPartyMode = 3;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->text = text;
}
void PlayTween(GameObject* obj) {
  if (!obj) return;
  if (auto* tween = obj->GetComponent<engine::Tween>()) tween->Play();
}
}  // namespace

void MainMenuManager::PlayBtn() {
  if (Busy()) return;
  AudioManager::PlayButtonSound();
  CrossPromo::HideCrossPromotionIcon();
  engine::SetActive(mainmenuPanel, false);
  engine::SetActive(selectmodePanel, true);
}

void MainMenuManager::HideSelectMode() {
  if (Busy()) return;
  AudioManager::PlayButtonSound();
  engine::SetActive(selectmodePanel, false);
  engine::SetActive(mainmenuPanel, true);
  CrossPromo::ShowCrossPromotionIcon();
}

bool MainMenuManager::BeginShow() {
  // Why: a second tap (or another start control) during the show must not start a second one.
  if (Busy()) return false;
  showRunning = true;
  return true;
}

void MainMenuManager::ModeisSelected(int indexs) {
  if (!BeginShow()) return;
  AudioManager::PlayButtonSound();
  engine::SetActive(selectmodePanel, false);
  static constexpr ManualScene kByButton[] = {ManualScene::City, ManualScene::Indian, ManualScene::Beach,
                                              ManualScene::Party};
  if (indexs >= 0 && indexs <= 3) selectScene = kByButton[indexs];
  AudioManager::PlayMatchMakingSoundLoop(true, 0.5f);
  engine::SetActive(matchMakingPanel, true);
  StartCoroutine(MatchMakingAnimation());
}

void MainMenuManager::StartMatchMaking() {
  if (!BeginShow()) return;
  AudioManager::PlayButtonSound();
  AudioManager::PlayMatchMakingSoundLoop(true, 0.5f);
  engine::SetActive(mainmenuPanel, false);
  engine::SetActive(matchMakingPanel, true);
  StartCoroutine(MatchMakingAnimation());
}

void MainMenuManager::ShowPlayerForMatchMaking() {
  engine::SetActive(modeSelectionAnimation, false);
  engine::SetActive(selectedModeMatchMaking, false);
  SetText(playernameMatchMaking, ShownName(Preferences::GetString(keys::kPlayerName)));
  if (auto* avatar = playerAvatar.Get()) avatar->sprite = loggedAvatar ? loggedAvatar->sprite : engine::Sprite{};
}

// A name from the list, and the avatar of the marker the roulette stopped on.
void MainMenuManager::RevealOpponent(int litMarker) {
  SetText(statusText, "Match Found!");
  std::string opponent = GetRandomName();
  SetText(opponentNameMatchMaking, ShownName(opponent));
  Preferences::SetString(keys::kOpponentName, opponent);
  Preferences::SetInt(keys::kOpponentAvatar, litMarker);
  AudioManager::PlayMatchMakingSoundLoop(false, 0);
  AudioManager::PlayDingSound();
}

int MainMenuManager::SettleTheme() {
  AudioManager::PlayModeSelectionSoundLoop(false, 0);
  AudioManager::PlayDingSound();
  engine::SetActive(selectedModeMatchMaking, true);
  engine::SetActive(modeSelectionAnimation, false);
  const int a = engine::Random::RangeInclusive(0, 3);
  int m = a;
  switch (selectScene) {
    case ManualScene::Indian: m = 1; break;
    case ManualScene::Party: m = 3; break;
    case ManualScene::Beach: m = 2; break;
    case ManualScene::City: m = 0; break;
    default: break;
  }
  Preferences::SetInt(keys::kSelectedMode, m);
  return m;
}

// The theme card: the first run always shows the party theme of the tutorial match.
void MainMenuManager::ShowThemeCard(int mode) {
  const int shown = Preferences::GetInt(keys::kFirstTime) != 0 ? mode : kPartyMode;
  if (shown < static_cast<int>(modeSelections.size()))
    if (GameObject* source = modeSelections[shown].Get())
      if (auto* from = source->GetComponent<engine::Image>())
        if (selectedModeMatchMaking)
          if (auto* to = selectedModeMatchMaking->GetComponent<engine::Image>()) to->sprite = from->sprite;
  for (auto& caption : modeTexts) engine::SetActive(caption, false);
  if (shown < static_cast<int>(modeTexts.size())) engine::SetActive(modeTexts[shown], true);
}

engine::Routine MainMenuManager::MatchMakingAnimation() {
  // 1. Set-up.
  const int r = engine::Random::RangeInclusive(32, 36);
  ShowPlayerForMatchMaking();
  const int n = static_cast<int>(opponentSelections.size());
  int i = 0;

  // 2. Opponent roulette: r + 1 steps of 0.1 seconds, marker r mod n stays lit.
  while (i <= r) {
    if (i > 0 && n > 0) {
      engine::SetActive(opponentSelections[(i - 1) % n], false);
      engine::SetActive(opponentSelections[i % n], true);
    }
    co_await engine::WaitForSeconds(0.1f);
    ++i;
  }

  // 3. The opponent: the avatar one past the lit marker.
  RevealOpponent(n > 0 ? i % n : 0);
  co_await engine::WaitForSeconds(0.5f);

  // 4. The opponent card's tween (the grandparent of the first marker).
  if (n > 0)
    if (GameObject* marker = opponentSelections[0].Get())
      if (GameObject* p = marker->parent()) PlayTween(p->parent());
  co_await engine::WaitForSeconds(0.5f);

  // 5. Theme roulette.
  engine::SetActive(modeSelectionAnimation, true);
  AudioManager::PlayModeSelectionSoundLoop(true, 0);
  co_await engine::WaitForSeconds(2);

  // 6.-7. The theme settles and its card shows.
  ShowThemeCard(SettleTheme());

  // 8.-9. Count-down 00:03 .. 00:00, one tick a second.
  PlayTween(selectedModeMatchMaking.Get());
  for (int k = 3; k >= 0; --k) {
    SetText(timeText, "00:0" + std::to_string(k));
    AudioManager::PlayTimeCounterSound();
    co_await engine::WaitForSeconds(1);
  }

  // 10.
  if (timeText) timeText->gameObject()->SetActive(false);
  StartCoroutine(NextScene());
}

engine::Routine MainMenuManager::NextScene() {
  showRunning = true;
  // Why: the versus panel's seconds are spent decoding the match's pictures off the frame
  // loop, so the match opens without a long first frame.
  if (engine::Renderer* renderer = engine::World::Get().GetRenderer())
    PrefetchMatchPictures(*renderer, NextMatchScene());
  // 1. The versus panel with both players.
  if (auto* image = opponentAvatarVersusPanel.Get())
    image->sprite = AvatarSprite(Preferences::GetInt(keys::kOpponentAvatar));
  SetText(opponentNameVersusPanel, ShownName(Preferences::GetString(keys::kOpponentName)));
  if (auto* image = playerAvatarVersusPanel.Get())
    image->sprite = AvatarSprite(Preferences::GetInt(keys::kPlayerAvatar));
  SetText(playerNameVersusPanel, ShownName(Preferences::GetString(keys::kPlayerName)));
  engine::SetActive(firstBattleNote, Preferences::GetInt(keys::kFirstTime) == 0);
  engine::SetActive(versusPanel, true);
  AudioManager::PlayThrowSound();
  co_await engine::WaitForSeconds(0.8f);

  // 2.
  AudioManager::PlayThrowSound();
  co_await engine::WaitForSeconds(2);

  // 3. An interstitial, except on the first run.
  const bool firstRun = Preferences::GetInt(keys::kFirstTime) == 0;
  if (!firstRun) {
    if (auto* ads = AdsInappManager::instance.Get()) ads->ShowInterstitial();
  }
  co_await engine::WaitForSeconds(2);

  // 4. Once the match's pictures are in (a web page may still be loading them).
  if (engine::ContentPartPending(kMatchContent))
    co_await engine::WaitUntil([] { return !engine::ContentPartPending(kMatchContent); });
  engine::World::Get().LoadScene(NextMatchScene());
}

void MainMenuManager::LoadGameplay() {
  if (!BeginShow()) return;
  StartCoroutine(NextScene());
}

void MainMenuManager::ModeSelect(const std::string& mode) {
  if (Busy()) return;
  loadRunning = true;
  StartCoroutine(LoadScene(mode));
}

void MainMenuManager::SelectMode(DressingMode dm) {
  static constexpr const char* kScenes[] = {"Indian", "Casual", "Beach", "Party"};
  const int mode = static_cast<int>(dm);
  if (mode < 0 || mode > 3) return;
  ModeSelect(kScenes[mode]);
}

engine::Routine MainMenuManager::LoadScene(std::string scene) {
  loadRunning = true;
  engine::SetActive(loadingPanel, true);
  co_await engine::WaitForSeconds(1);
  if (engine::ContentPartPending(kMatchContent))
    co_await engine::WaitUntil([] { return !engine::ContentPartPending(kMatchContent); });
  if (!engine::World::Get().LoadScene(scene)) {
    // Why: the engine has logged the unknown name; the menu stays usable.
    engine::SetActive(loadingPanel, false);
    loadRunning = false;
  }
}

}  // namespace game
