#pragma once
// Audio output that makes no sound but remembers what was asked of it: the headless runner
// uses it, and tests read which clips were played, which loops still run, where they are and
// whether the output is paused. Looping voices play until stopped; one-shots count as
// finished at once. A looping voice's place advances with the clock while it is neither held
// nor globally paused; clip lengths are not known here, so it counts on past a clip's end.
#include <cstddef>
#include <deque>
#include <functional>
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
    bool held = false;  // paused on its own (Pause)
    double played = 0;  // seconds heard before `since`
    double since = 0;   // clock reading when it last started running
  };

  // `clock` gives seconds of real time; by default the engine's real-time clock, which the
  // frame loop advances.
  explicit SilentAudio(std::function<double()> clock = {});

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override;
  void SetPaused(bool p) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  double Position(int voice) override;

  // The most starts Plays() remembers; older ones are forgotten (their counts stay).
  static constexpr std::size_t kPlaysKept = 256;

  // How many times a clip was started.
  int PlayCount(const std::string& clip) const;
  // The last kPlaysKept starts in order (clip names). Why bounded: a headless run of
  // thousands of matches must not keep every sound it ever started.
  const std::deque<std::string>& Plays() const { return plays; }
  // Clips of looping voices that have not been stopped.
  std::vector<std::string> ActiveLoops() const;
  bool Paused() const { return paused; }
  // The voice's record; null for an unknown id.
  const Voice* Find(int voice) const;
  // Forgets the play history (voices stay).
  void ClearHistory() {
    plays.clear();
    counts.clear();
  }

 private:
  bool Running(const Voice& v) const { return !v.held && !paused; }
  // Folds the time run so far into `played` (before the voice stops running).
  void Fold(Voice& v);

  std::function<double()> clock;
  std::map<int, Voice> voices;
  std::map<std::string, int> counts;
  std::deque<std::string> plays;
  int nextVoice = 1;
  bool paused = false;
};

}  // namespace backend
