/*
 * Builds the sound manager and routes the static sound calls through one shared reference,
 * `instance`. Create wires three child sources and fills in the clip paths; Awake registers the
 * first copy and applies the stored sound and music switches. After that, effects go through
 * PlayOneShot to audioSource, while looping cues go through StartLoop and the PlayLoop coroutine
 * to loopAudioSource. Each static call looks `instance` up again, so it becomes a no-op when the
 * manager is gone.
 */
#include "game/audio/audio_manager.h"

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "game/core/menu_art.h"
#include "game/core/pref_keys.h"

namespace game {
using engine::AudioSource;
using engine::GameObject;

engine::Ref<AudioManager> AudioManager::instance;

namespace {
// Every clip the manager plays: its field, its entry under "sounds" in the art catalog and
// the file used when the catalog lacks it. A clip whose file is missing stays empty and
// plays silence.
struct ClipFile {
  std::string AudioManager::*field;
  const char* key;
  const char* file;
};
// Create writes each row through its member pointer: the first row becomes m->buttonClick =
// ClipPath("buttonClick", "sound/button.wav"). A new clip needs its field, a row here and a line
// in Reflect.
const ClipFile kClips[] = {
    {&AudioManager::buttonClick, "buttonClick", "sound/button.wav"},
    {&AudioManager::victory, "victory", "sound/victory.wav"},
    {&AudioManager::matchMaking, "matchMaking", "sound/matchmaking_loop.wav"},
    {&AudioManager::ding, "ding", "sound/ding.wav"},
    {&AudioManager::modeSelection, "modeSelection", "sound/mode_selection_loop.wav"},
    {&AudioManager::timeCounter, "timeCounter", "sound/time_counter.wav"},
    {&AudioManager::throwClip, "throwClip", "sound/throw.wav"},
    {&AudioManager::popUp, "popUp", "sound/popup.wav"},
    {&AudioManager::positiveSound, "positiveSound", "sound/positive.wav"},
    {&AudioManager::fail, "fail", "sound/fail.wav"},
    {&AudioManager::glitterSound, "glitterSound", "sound/glitter.wav"},
};
constexpr const char* kMusicKey = "music";
constexpr const char* kMusicFile = "sound/music_loop.wav";

// The catalog key is the clip's key under "sounds", so "victory" is looked up as "sounds.victory".
std::string ClipPath(const char* key, const char* file) { return MenuArt::Path(std::string("sounds.") + key, file); }

AudioSource* MakeSource(GameObject* root, const char* name) {
  return GameObject::Create(name, root)->AddComponent<AudioSource>();
}
}  // namespace

GameObject* AudioManager::Create() {
  GameObject* root = GameObject::Create("AudioManager");
  auto* m = root->AddComponent<AudioManager>();
  for (const ClipFile& c : kClips) m->*(c.field) = ClipPath(c.key, c.file);
  m->audioSource = MakeSource(root, "audioSource");
  m->loopAudioSource = MakeSource(root, "loopAudioSource");
  AudioSource* music = MakeSource(root, "musicSource");
  music->clip = ClipPath(kMusicKey, kMusicFile);
  music->loop = true;
  m->musicSource = music;
  return root;
}

AudioManager* AudioManager::Current() { return instance.Get(); }

// A later copy must return before the lines below, or it would take over the registration and
// start a second music track while waiting to be destroyed.
void AudioManager::Awake() {
  if (AudioManager* live = instance.Get(); live && live != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  // The root is what gets kept, so the manager also survives a scene load when it sits below
  // another object.
  GameObject::DontDestroyOnLoad(gameObject()->Root());
  // Why: the stored switches are otherwise first applied only when a settings control
  // starts, so a player who turned music or sound off would hear it on every launch.
  if (engine::Preferences::GetInt(keys::kSound) == 1) engine::AudioListener::SetPause(true);
  // Both stored switches use 1 for off: 1 in kSound pauses the listener, and 1 in kMusic keeps the
  // music from starting here. The isPlaying test avoids restarting a track that already sounds.
  if (AudioSource* music = musicSource.Get();
      music && engine::Preferences::GetInt(keys::kMusic) != 1 && !music->isPlaying())
    music->Play();
}

// Takes a member pointer instead of a path, so callers need no manager; the clip is read from the
// live one only after the null check.
void AudioManager::PlayOneShot(std::string AudioManager::*clip) {
  AudioManager* m = instance.Get();
  if (!m) return;
  if (AudioSource* src = m->audioSource.Get()) src->PlayOneShot(m->*clip);
}

void AudioManager::PlayButtonSound() { PlayOneShot(&AudioManager::buttonClick); }
void AudioManager::PlayGlitterSound() { PlayOneShot(&AudioManager::glitterSound); }
void AudioManager::PlayPopupSound() { PlayOneShot(&AudioManager::popUp); }
void AudioManager::PlayFailSound() { PlayOneShot(&AudioManager::fail); }
void AudioManager::PlayPositiveSound() { PlayOneShot(&AudioManager::positiveSound); }
void AudioManager::PlayVictorSound() { PlayOneShot(&AudioManager::victory); }
void AudioManager::PlayDingSound() { PlayOneShot(&AudioManager::ding); }
void AudioManager::PlayTimeCounterSound() { PlayOneShot(&AudioManager::timeCounter); }
void AudioManager::PlayThrowSound() { PlayOneShot(&AudioManager::throwClip); }

// Stopping ignores both `clip` and `delay`, because the two cues share one source:
// PlayModeSelectionSoundLoop(false, 0) also ends a matchmaking loop.
void AudioManager::StartLoop(std::string AudioManager::*clip, bool stat, float delay) {
  AudioManager* m = instance.Get();
  if (!m) return;
  if (stat) m->StartCoroutine(m->PlayLoop(m->*clip, delay));
  else m->StopLoop();
}

void AudioManager::PlayMatchMakingSoundLoop(bool stat, float delay) {
  StartLoop(&AudioManager::matchMaking, stat, delay);
}

void AudioManager::PlayModeSelectionSoundLoop(bool stat, float delay) {
  StartLoop(&AudioManager::modeSelection, stat, delay);
}

// `ac` is taken by value because the coroutine outlives the call that started it and needs its own
// copy after the wait. Starts are not cancelled by newer ones: with delays of 2 and 1 seconds
// requested together, the 2-second cue replaces the other.
engine::Routine AudioManager::PlayLoop(std::string ac, float delay) {
  co_await engine::WaitForSeconds(delay);
  // Fetched after the wait, since the source may have been destroyed in the meantime.
  AudioSource* src = loopAudioSource.Get();
  if (!src) co_return;
  src->clip = ac;
  src->loop = true;
  src->Play();
}

void AudioManager::StopLoop() {
  AudioSource* src = loopAudioSource.Get();
  if (!src) return;
  src->Stop();
  src->clip.clear();
}

void AudioManager::MuteMasterSound() {
  if (instance) engine::AudioListener::SetPause(true);
}

void AudioManager::PlayMasterSound() {
  if (instance) engine::AudioListener::SetPause(false);
}

AudioSource* AudioManager::GetMusicSource() {
  AudioManager* m = instance.Get();
  return m ? m->musicSource.Get() : nullptr;
}

void AudioManager::Reflect(engine::FieldVisitor& v) {
  v.Reference("audioSource", audioSource);
  v.Reference("loopAudioSource", loopAudioSource);
  v.Reference("musicSource", musicSource);
  v.String("buttonClick", buttonClick);
  v.String("victory", victory);
  v.String("matchMaking", matchMaking);
  v.String("ding", ding);
  v.String("modeSelection", modeSelection);
  v.String("timeCounter", timeCounter);
  v.String("throwClip", throwClip);
  v.String("popUp", popUp);
  v.String("positiveSound", positiveSound);
  v.String("fail", fail);
  v.String("glitterSound", glitterSound);
  // Read-only, for dumps: whether the music is heard (neither stopped nor paused) and its place.
  AudioSource* music = musicSource.Get();
  // These are locals computed for the visitor, so nothing written to them reaches the music
  // source.
  bool musicPlaying = music && music->isPlaying();
  float musicTime = music ? static_cast<float>(music->time()) : 0.f;
  v.Bool("musicPlaying", musicPlaying);
  v.Float("musicTime", musicTime);
}

}  // namespace game
