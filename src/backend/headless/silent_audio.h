#pragma once
// Audio output that makes no sound but remembers what was asked of it: the headless runner
// uses it, and tests read which clips were played, which loops still run and whether the
// output is paused. Looping voices play until stopped; one-shots count as finished at once.
#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace backend {

class SilentAudio : public engine::AudioOut {
 public:
  struct Voice {
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playing = false;
  };

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override;
  void SetPaused(bool p) override { paused = p; }

  // How many times a clip was started.
  int PlayCount(const std::string& clip) const;
  // Every start in order (clip names).
  const std::vector<std::string>& Plays() const { return plays; }
  // Clips of looping voices that have not been stopped.
  std::vector<std::string> ActiveLoops() const;
  bool Paused() const { return paused; }
  // The voice's record; null for an unknown id.
  const Voice* Find(int voice) const;
  // Forgets the play history (voices stay).
  void ClearHistory() { plays.clear(); counts.clear(); }

 private:
  std::map<int, Voice> voices;
  std::map<std::string, int> counts;
  std::vector<std::string> plays;
  int nextVoice = 1;
  bool paused = false;
};

}  // namespace backend
