/*
 * Keeps two stored switches, the buttons shown for them and the audio in step. Start applies the
 * stored values through GetDisplay; a press reads the stored value again, changes buttons and
 * audio, then stores the opposite value. The preferences hold the state, so the component needs no
 * flag of its own.
 */
#include "game/menu/setting_manager.h"

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "game/audio/audio_manager.h"
#include "game/audio/music_controls.h"
#include "game/core/pref_keys.h"

namespace game {
using engine::GameObject;
using engine::Preferences;

void SettingManager::Start() { GetDisplay(); }

// A stored 0 means playing and 1 means silenced, so 0 shows the "off" button and 1 the "on"
// button. Any other value touches neither buttons nor audio. The two switches are read apart, so
// one can be 0 while the other is 1.
void SettingManager::GetDisplay() {
  const int sound = Preferences::GetInt(keys::kSound);
  if (sound == 0) {
    engine::SetActive(onSoundButton, false);
    engine::SetActive(offSoundButton, true);
    AudioManager::PlayMasterSound();
  } else if (sound == 1) {
    engine::SetActive(offSoundButton, false);
    engine::SetActive(onSoundButton, true);
    AudioManager::MuteMasterSound();
  }
  const int music = Preferences::GetInt(keys::kMusic);
  if (music == 0) {
    engine::SetActive(onMusicButton, false);
    engine::SetActive(offMusicButton, true);
    engine::AudioSource* source = AudioManager::GetMusicSource();
    if (!MusicPlaying(source)) PlayMusic(source);
  } else if (music == 1) {
    engine::SetActive(offMusicButton, false);
    engine::SetActive(onMusicButton, true);
    StopMusic(AudioManager::GetMusicSource());
  }
}

void SettingManager::SoundButtonPressed() {
  const int sound = Preferences::GetInt(keys::kSound);
  if (sound == 1) {
    engine::SetActive(onSoundButton, false);
    engine::SetActive(offSoundButton, true);
    AudioManager::PlayMasterSound();
    Preferences::SetInt(keys::kSound, 0);
  } else if (sound == 0) {
    engine::SetActive(offSoundButton, false);
    engine::SetActive(onSoundButton, true);
    AudioManager::MuteMasterSound();
    Preferences::SetInt(keys::kSound, 1);
  }
}

// With 0 stored, a press pauses the music and stores 1; the next press finds 1, plays it and
// stores 0. A press pauses, whereas GetDisplay stops the music for a stored 1.
void SettingManager::MusicButtonPressed() {
  const int music = Preferences::GetInt(keys::kMusic);
  if (music == 1) {
    engine::SetActive(offMusicButton, true);
    engine::SetActive(onMusicButton, false);
    PlayMusic(AudioManager::GetMusicSource());
    Preferences::SetInt(keys::kMusic, 0);
  } else if (music == 0) {
    engine::SetActive(onMusicButton, true);
    engine::SetActive(offMusicButton, false);
    PauseMusic(AudioManager::GetMusicSource());
    Preferences::SetInt(keys::kMusic, 1);
  }
}

void SettingManager::Reflect(engine::FieldVisitor& v) {
  v.Reference("onSoundButton", onSoundButton);
  v.Reference("offSoundButton", offSoundButton);
  v.Reference("onMusicButton", onMusicButton);
  v.Reference("offMusicButton", offMusicButton);
}

}  // namespace game
