/*
 * Turns drawer button presses into an animator flag, button swaps and the stored sound and music
 * switches. In both switches 0 means on and 1 means off, so a crossed-out overlay goes with 1. A
 * switch press plays the click, reads the stored value, then changes overlay, audio and stored
 * value together. No switch state is cached here, so GetDisplay can redraw from the preferences
 * alone.
 */
#include "game/match/animation_handler.h"

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/ui/button.h"
#include "game/audio/audio_manager.h"
#include "game/audio/music_controls.h"
#include "game/core/pref_keys.h"
#include "game/match/game_manager.h"

namespace game {
using engine::GameObject;
using engine::Preferences;

void AnimationHandler::Start() {
  if (selectType == Type::SoundSytem) GetDisplay();
}

void AnimationHandler::OpenDrawer() {
  AudioManager::PlayButtonSound();
  if (engine::Animator* a = animator.Get()) a->SetBool("Open", true);
  engine::SetActive(openDrawer, false);
  engine::SetActive(closeDrawer, true);
}

void AnimationHandler::CloseDrawer() {
  AudioManager::PlayButtonSound();
  if (engine::Animator* a = animator.Get()) a->SetBool("Open", false);
  engine::SetActive(openDrawer, true);
  engine::SetActive(closeDrawer, false);
}

// The button is found from the overlay upwards, so musicBan has to sit on or under the music
// button. Without an overlay or a button the call does nothing.
void AnimationHandler::SetMusicButtonInteractable(bool on) {
  GameObject* ban = musicBan.Get();
  if (!ban) return;
  if (auto* button = ban->GetComponentInParent<engine::Button>()) button->interactable = on;
}

// A stored value other than 0 or 1 leaves the matching overlay as it was.
void AnimationHandler::GetDisplay() {
  const int sound = Preferences::GetInt(keys::kSound);
  if (sound == 0) {
    engine::SetActive(soundBan, false);
    SetMusicButtonInteractable(true);
  } else if (sound == 1) {
    engine::SetActive(soundBan, true);
    SetMusicButtonInteractable(false);
  }
  const int music = Preferences::GetInt(keys::kMusic);
  if (music == 0) engine::SetActive(musicBan, false);
  else if (music == 1) engine::SetActive(musicBan, true);
}

// Turning sound off also locks the music button, but the stored music switch keeps its value, so
// music that was off is still marked off when sound returns.
void AnimationHandler::SoundButtonPressed() {
  AudioManager::PlayButtonSound();
  const int sound = Preferences::GetInt(keys::kSound);
  if (sound == 0) {
    engine::SetActive(soundBan, true);
    AudioManager::MuteMasterSound();
    Preferences::SetInt(keys::kSound, 1);
    SetMusicButtonInteractable(false);
  } else if (sound == 1) {
    engine::SetActive(soundBan, false);
    AudioManager::PlayMasterSound();
    Preferences::SetInt(keys::kSound, 0);
    SetMusicButtonInteractable(true);
  }
}

void AnimationHandler::MusicButtonPressed() {
  AudioManager::PlayButtonSound();
  const int music = Preferences::GetInt(keys::kMusic);
  if (music == 1) {
    engine::SetActive(musicBan, false);
    PlayMusic(AudioManager::GetMusicSource());
    Preferences::SetInt(keys::kMusic, 0);
  } else if (music == 0) {
    engine::SetActive(musicBan, true);
    PauseMusic(AudioManager::GetMusicSource());
    Preferences::SetInt(keys::kMusic, 1);
  }
}

void AnimationHandler::GotoMainMenu() {
  if (GameManager* gm = GameManager::instance.Get()) gm->GotoMainMenu();
}

void AnimationHandler::Reflect(engine::FieldVisitor& v) {
  v.Enum("selectType", selectType);
  v.Reference("animator", animator);
  v.Reference("openDrawer", openDrawer);
  v.Reference("closeDrawer", closeDrawer);
  v.Reference("musicBan", musicBan);
  v.Reference("soundBan", soundBan);
  // The visitor is handed a local copy of the animator's parameter, or false without an animator.
  bool open = animator && animator->GetBool("Open");
  v.Bool("Open", open);
}

}  // namespace game
