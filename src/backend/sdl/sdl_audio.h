#pragma once
// Sound through SDL2_mixer: one-shot effects on free channels (several at once), looping
// cues, and music (clips under "sound/music/") streamed rather than decoded whole. Any voice
// can be paused on its own and reports its place in its clip. SDL_mixer is opened, and the
// device with it, on a thread of its own when the output is made; the first call that uses
// the output waits for that, except a loop, which starts as soon as it can (see Play). A
// machine without a sound device (or without SDL_mixer) gets one log line and silence: Play
// then returns 0.
#include <memory>
#include <string>

#include "engine/backend.h"

namespace backend {

class SdlAudio : public engine::AudioOut {
 public:
  // Starts opening the default device and returns at once; never fails (without a device the
  // object stays silent).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Once a frame: starts the loops that were asked for while the device was opening or their
  // sound was loading; never waits.
  void Update();

  // A loop asked for before it can start (device opening, its sound loading) gets its voice
  // at once and starts within a frame or two; any other play waits for the device.
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override;
  void SetPaused(bool paused) override;
  // Mix_Pause / Mix_Resume on the voice's channel, Mix_PauseMusic / Mix_ResumeMusic for music.
  void Pause(int voice) override;
  void Resume(int voice) override;
  // Music: the stream's place; effects and cues: the bytes mixed from the clip (within the
  // clip for a loop).
  double Position(int voice) override;

  // True when a device is open and sound is really heard.
  bool HasDevice() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace backend
