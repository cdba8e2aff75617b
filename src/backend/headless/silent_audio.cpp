#include "backend/headless/silent_audio.h"

namespace backend {

int SilentAudio::Play(const std::string& clip, float volume, bool loop) {
  int id = nextVoice++;
  plays.push_back(clip);
  ++counts[clip];
  // One-shots are not kept: they "finish" at once, so the map only grows with live loops.
  if (loop) voices[id] = {clip, volume, loop, true};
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
