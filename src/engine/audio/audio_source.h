#pragma once
// Sound: an AudioSource plays clips (content-relative paths) through the backend's output and
// can be paused on its own. AudioListener::SetPause pauses all output at once. AudioLog counts
// what was asked to play, so headless tests can check sounds without a device.
#include <map>
#include <string>

#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::string clip;   // content-relative path, e.g. "sound/button.wav"
  float volume = 1;   // 0..1
  bool loop = false;  // repeats until stopped
  bool mute = false;  // plays at volume 0 (keeps its place)
  bool playOnAwake = false;
  void Reflect(FieldVisitor& v) override {
    v.String("clip", clip);
    v.Bool("loop", loop);
    v.Bool("mute", mute);
    v.Float("volume", volume);
  }
  void Play();  // restarts `clip` (also a paused source)
  void Stop();  // silences it; also when disabled or destroyed
  // Holds the clip where it is (while playing); UnPause goes on from that place.
  void Pause();
  void UnPause();  // no effect unless paused
  // Plays `oneShot` once over whatever plays (effects that overlap); it cannot be stopped.
  void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
  bool isPlaying() const;  // false while stopped or paused (the global pause does not count)
  bool isPaused() const { return playing && paused; }
  // Seconds into the clip that have been heard; 0 while stopped or without an output that
  // can tell.
  double time() const;
  // Take effect at once on what is playing.
  void SetMute(bool m);
  void SetVolume(float v);
  void Awake() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  int voice = 0;
  bool playing = false;  // headless: whether Play is in force (no device to ask)
  bool paused = false;   // held by Pause
};

struct AudioListener {
  // Pauses (true) or resumes every sound at once, keeping each source's own state.
  static void SetPause(bool paused);
  static bool pause();  // whether the global pause is on
};

// What was asked to play since the engine was reset, by clip (played or not, device or not).
struct AudioLog {
  static void Record(const std::string& clip);  // called by AudioSource
  static int Count(const std::string& clip);    // 0 for a clip never asked for
  static const std::map<std::string, int>& All();
  static void Clear();  // the engine reset runs it
};

}  // namespace engine
