#pragma once
// Sound through SDL2_mixer: one-shot effects on free channels (several at once), looping
// cues, and music (clips under "sound/music/") streamed rather than decoded whole. A machine
// without a sound device gets one log line and silence: Play then returns 0.
#include <memory>
#include <string>

#include "engine/backend.h"

namespace backend {

class SdlAudio : public engine::AudioOut {
 public:
  // Opens the default device; never fails (without a device the object stays silent).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override;
  void SetPaused(bool paused) override;

  // True when a device is open and sound is really heard.
  bool HasDevice() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace backend
