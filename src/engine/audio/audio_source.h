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
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  void Reflect(FieldVisitor& v) override {
    v.String("clip", clip);
    v.Bool("loop", loop);
    v.Bool("mute", mute);
    v.Float("volume", volume);
  }
  void Play();                               // restarts `clip` (also a paused source)
  void Stop();
  // Holds the clip where it is (while playing); UnPause goes on from that place.
  void Pause();
  void UnPause();
  void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
  bool isPlaying() const;  // false while stopped or paused (the global pause does not count)
  bool isPaused() const { return playing && paused; }
  // Seconds into the clip that have been heard; 0 while stopped or without an output that
  // can tell.
  double time() const;
  void SetMute(bool m);
  void SetVolume(float v);
  void Awake() override { if (playOnAwake) Play(); }
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  int voice = 0;
  bool playing = false;  // headless: whether Play is in force (no device to ask)
  bool paused = false;   // held by Pause
};

struct AudioListener {
  static void SetPause(bool paused);
  static bool pause();
};

struct AudioLog {
  static void Record(const std::string& clip);
  static int Count(const std::string& clip);
  static const std::map<std::string, int>& All();
  static void Clear();
};

}  // namespace engine
