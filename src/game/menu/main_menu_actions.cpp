// The menu's small button actions, its panels and the blinking logo lights.
#include "engine/audio/audio_source.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/audio/music_controls.h"
#include "game/core/pref_keys.h"
#include "game/core/quit_scene.h"
#include "game/economy/store_manager.h"
#include "game/menu/main_menu_manager.h"
#include "game/promo/cross_promo.h"

namespace game {
using engine::GameObject;
using engine::Preferences;

// Start runs this as a coroutine and the loop has no exit of its own. The two light objects take
// turns: with lightSpeed 0.5 each is lit for half a second, so a full cycle takes one second.
engine::Routine MainMenuManager::LogoLights() {
  for (;;) {
    engine::SetActive(logoLightsOne, true);
    engine::SetActive(logoLightsTwo, false);
    // Why: every wait yields at least one frame, so a light speed of 0 or less blinks once a
    // frame instead of hanging it.
    co_await engine::WaitForSeconds(lightSpeed);
    engine::SetActive(logoLightsOne, false);
    engine::SetActive(logoLightsTwo, true);
    co_await engine::WaitForSeconds(lightSpeed);
  }
}

void MainMenuManager::ExitPanelFalse() {
  engine::SetActive(exitPanel, false);
  CrossPromo::ShowCrossPromotionIcon();
}

// Quitting goes through a scene of its own, so the menu is left by an ordinary scene load.
void MainMenuManager::ExitGame() { engine::World::Get().LoadScene(kQuitSceneIndex); }

void MainMenuManager::SettingTrue() {
  engine::SetActive(SettingPanel, true);
  CrossPromo::HideCrossPromotionIcon();
}

void MainMenuManager::SettingFalse() {
  engine::SetActive(SettingPanel, false);
  CrossPromo::ShowCrossPromotionIcon();
}

void MainMenuManager::GotoGallery() {
  engine::SetActive(mainmenuPanel, false);
  engine::SetActive(galleryPanel, true);
  AudioManager::PlayButtonSound();
}

void MainMenuManager::OpenStore() {
  StoreManager::ShowStorePanel();
  CrossPromo::HideCrossPromotionIcon();
}

// More than a sound: it also hides the promotion icon. ShowExitPanel relies on that to clear the
// icon before its panel opens, and ExitPanelFalse is the counterpart that brings the icon back.
void MainMenuManager::PopupSound() {
  CrossPromo::HideCrossPromotionIcon();
  AudioManager::PlayPopupSound();
}

void MainMenuManager::ShowExitPanel() {
  PopupSound();
  engine::SetActive(exitPanel, true);
}

void MainMenuManager::ButtonClick() { AudioManager::PlayButtonSound(); }
void MainMenuManager::TimeCountSound() { AudioManager::PlayTimeCounterSound(); }
void MainMenuManager::PositiveSound() { AudioManager::PlayPositiveSound(); }

// The ad manager is looked up at each tap, and without a live one the button does nothing.
void MainMenuManager::PrivacyPolicy() {
  if (auto* ads = AdsInappManager::instance.Get()) ads->PrivacyPolicy();
}

void MainMenuManager::RateUs() {
  if (auto* ads = AdsInappManager::instance.Get()) ads->RateUs();
}

// Only a stored value of exactly 1 lets the ad through, so a player still on the first run (0)
// sees none from here.
void MainMenuManager::ShowInterstitial() {
  if (Preferences::GetInt(keys::kFirstTime) != 1) return;
  if (auto* ads = AdsInappManager::instance.Get()) ads->ShowInterstitial();
}

void MainMenuManager::Coins500kByAd() {
  if (auto* ads = AdsInappManager::instance.Get()) ads->FetchAndCheckRewardedAd("500Coins");
}

// Both settings are stored the other way round from what their names suggest: 1 means off and 0
// means on, and any other value changes nothing. Music starts only when it is not already playing,
// so applying the settings again does not start it a second time.
void MainMenuManager::ApplyMusic() {
  int sound = Preferences::GetInt(keys::kSound);
  if (sound == 1) AudioManager::MuteMasterSound();
  else if (sound == 0) AudioManager::PlayMasterSound();
  int music = Preferences::GetInt(keys::kMusic);
  engine::AudioSource* source = AudioManager::GetMusicSource();
  if (music == 1) StopMusic(source);
  else if (music == 0 && !MusicPlaying(source)) PlayMusic(source);
}

}  // namespace game
