#pragma once
// The one place that plays sound: one-shot effects, one looping cue at a time, the background
// music and the global pause. A persistent object: the first copy registers when it is created
// and survives scene loads; later copies destroy themselves. Every static operation does
// nothing while no manager exists.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/component.h"

namespace game {

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)
 public:
  // Sources (set by the scene; the manager creates none of them).
  engine::Ref<engine::AudioSource> audioSource;      // every one-shot effect
  engine::Ref<engine::AudioSource> loopAudioSource;  // the single looping cue
  engine::Ref<engine::AudioSource> musicSource;      // background music (settings code drives it)
  // Clips (content-relative paths; an empty or missing file plays silence).
  std::string buttonClick;
  std::string victory;
  std::string matchMaking;
  std::string ding;
  std::string modeSelection;
  std::string timeCounter;
  std::string throwClip;
  std::string popUp;
  std::string positiveSound;
  std::string fail;
  std::string glitterSound;

  // Builds a ready manager object (sources and clips from content/sound/), a scene root.
  static engine::GameObject* Create();
  // The registered manager, or null (for tests and tools).
  static AudioManager* Current();

  // One-shot effects: each overlaps effects still sounding.
  static void PlayButtonSound();
  static void PlayGlitterSound();
  static void PlayPopupSound();
  static void PlayFailSound();
  static void PlayPositiveSound();
  static void PlayVictorSound();
  static void PlayDingSound();
  static void PlayTimeCounterSound();
  static void PlayThrowSound();

  // Looping cue: true starts the loop after `delay` seconds (game time); false stops the loop
  // playing now at once (a start still waiting out its delay goes ahead afterwards).
  static void PlayMatchMakingSoundLoop(bool stat, float delay);
  static void PlayModeSelectionSoundLoop(bool stat, float delay);
  // Stops the looping cue and clears its clip.
  void StopLoop();

  // Pauses / resumes all audio output, music included.
  static void MuteMasterSound();
  static void PlayMasterSound();

  // The music source for the sound settings (null while no manager exists).
  static engine::AudioSource* GetMusicSource();

  void Awake() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Routine PlayLoop(std::string ac, float delay);
  static void PlayOneShot(std::string AudioManager::*clip);
  static void StartLoop(std::string AudioManager::*clip, bool stat, float delay);

  static engine::Ref<AudioManager> instance;
};

}  // namespace game
