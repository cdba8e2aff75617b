#pragma once
// The sound and music switches of the menu's settings panel. "Sound" 1 pauses all audio output
// (music included) through the global listener; "Music" 1 stops only the background music.
// Each switch shows one of its two buttons: the "on" button while the feature is off (pressing
// it turns the feature on), the "off" button while it is on. The panel presses are silent.
#include "engine/component.h"

namespace game {

class SettingManager : public engine::Component {
  ENGINE_COMPONENT(SettingManager)
 public:
  engine::Ref<engine::GameObject> onSoundButton, offSoundButton, onMusicButton, offMusicButton;

  void Start() override;  // GetDisplay
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the stored switches and applies them: the listener paused or resumed, the music
  // played (if it is not playing) or stopped.
  void GetDisplay();
  // Flips "Sound": pauses or resumes the listener and swaps the sound buttons.
  void SoundButtonPressed();
  // Flips "Music": pauses or resumes the music and swaps the music buttons.
  void MusicButtonPressed();
};

}  // namespace game
