/*
 * Answers the audio interface from bookkeeping alone. Only loops get a voice record; one-shots
 * leave just an id and a history entry. A loop's position is `played` plus the clock time since
 * `since` while it runs, so whatever changes `held` or `paused` must call Fold first, while the
 * old flags still tell whether time was passing.
 */
#include "backend/headless/silent_audio.h"

#include "engine/time.h"

namespace backend {

SilentAudio::SilentAudio(std::function<double()> c) : clock(std::move(c)) {
  // Calling an empty std::function throws, so a default must be in place before the first Play.
  if (!clock) clock = [] { return engine::Time::realtimeSinceStartup; };
}

int SilentAudio::Play(const std::string& clip, float volume, bool loop) {
  int id = nextVoice++;
  plays.push_back(clip);
  if (plays.size() > kPlaysKept) plays.pop_front();
  ++counts[clip];
  // One-shots are not kept: they "finish" at once, so the map only grows with live loops.
  if (loop) voices[id] = {clip, volume, loop, true, false, 0, clock()};
  return id;
}

void SilentAudio::Stop(int voice) { voices.erase(voice); }

void SilentAudio::SetVolume(int voice, float volume) {
  if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

bool SilentAudio::IsPlaying(int voice) {
  auto it = voices.find(voice);
  return it != voices.end() && it->second.playing;
}

void SilentAudio::Fold(Voice& v) {
  const double now = clock();
  // A loop started at 10 s and paused at 12 s has played 2. Resumed at 15 s, it adds nothing but
  // moves `since` to 15, so at 16 s Position gives 3.
  if (Running(v)) v.played += now - v.since;
  v.since = now;
}

void SilentAudio::SetPaused(bool p) {
  if (p == paused) return;
  for (auto& [id, v] : voices) Fold(v);
  paused = p;
}

void SilentAudio::Pause(int voice) {
  auto it = voices.find(voice);
  if (it == voices.end() || it->second.held) return;
  Fold(it->second);
  it->second.held = true;
}

void SilentAudio::Resume(int voice) {
  auto it = voices.find(voice);
  if (it == voices.end() || !it->second.held) return;
  Fold(it->second);
  it->second.held = false;
}

double SilentAudio::Position(int voice) {
  auto it = voices.find(voice);
  if (it == voices.end()) return -1;
  const Voice& v = it->second;
  return v.played + (Running(v) ? clock() - v.since : 0);
}

int SilentAudio::PlayCount(const std::string& clip) const {
  auto it = counts.find(clip);
  return it == counts.end() ? 0 : it->second;
}

std::vector<std::string> SilentAudio::ActiveLoops() const {
  std::vector<std::string> out;
  for (const auto& [id, v] : voices) out.push_back(v.clip);
  return out;
}

const SilentAudio::Voice* SilentAudio::Find(int voice) const {
  auto it = voices.find(voice);
  return it == voices.end() ? nullptr : &it->second;
}

}  // namespace backend
