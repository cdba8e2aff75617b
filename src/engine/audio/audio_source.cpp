/*
 * Drives a source's sound through the world's audio output and counts the clips started. The
 * output may be absent, so it is looked up and checked at each use, while the source's own flags
 * are updated regardless. Play keeps the output's handle in `voice`, where 0 means none, and later
 * calls act through it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/world.h"

namespace engine {
namespace {
bool paused = false;
std::map<std::string, int>& Counts() {
  static std::map<std::string, int> counts;
  return counts;
}
AudioOut* Out() { return World::Get().GetAudio(); }
}  // namespace

void AudioSource::Play() {
  // Ends the previous voice before its handle is overwritten; an empty clip therefore leaves the
  // source stopped.
  Stop();
  if (clip.empty()) return;
  AudioLog::Record(clip);
  playing = true;
  // A muted sound still starts, at volume 0, so SetMute(false) can bring it in midway.
  if (AudioOut* out = Out()) voice = out->Play(clip, mute ? 0.f : volume, loop);
}

void AudioSource::Stop() {
  playing = false;
  paused = false;
  if (voice && Out()) Out()->Stop(voice);
  voice = 0;
}

void AudioSource::Pause() {
  if (!playing || paused) return;
  paused = true;
  if (voice && Out()) Out()->Pause(voice);
}

void AudioSource::UnPause() {
  if (!paused) return;
  paused = false;
  if (voice && Out()) Out()->Resume(voice);
}

double AudioSource::time() const {
  if (!playing || !voice || !Out()) return 0;
  return std::max(0.0, Out()->Position(voice));
}

void AudioSource::PlayOneShot(const std::string& oneShot, float scale) {
  if (oneShot.empty()) return;
  AudioLog::Record(oneShot);
  // The handle is not kept, so Stop, Pause and SetVolume do not reach a one-shot once started.
  if (AudioOut* out = Out()) out->Play(oneShot, mute ? 0.f : volume * scale, false);
}

bool AudioSource::isPlaying() const {
  if (!playing || paused) return false;
  if (voice && Out()) return Out()->IsPlaying(voice);
  return loop;  // no device: a loop counts as playing until stopped, a one-off as done
}

void AudioSource::SetMute(bool m) {
  mute = m;
  if (voice && Out()) Out()->SetVolume(voice, mute ? 0.f : volume);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice && Out()) Out()->SetVolume(voice, mute ? 0.f : volume);
}

void AudioListener::SetPause(bool p) {
  paused = p;
  if (AudioOut* out = Out()) out->SetPaused(p);
}
bool AudioListener::pause() { return paused; }

void AudioLog::Record(const std::string& clip) { ++Counts()[clip]; }
int AudioLog::Count(const std::string& clip) {
  // find rather than [], so asking about an unplayed clip adds no entry to All().
  auto it = Counts().find(clip);
  return it == Counts().end() ? 0 : it->second;
}
const std::map<std::string, int>& AudioLog::All() { return Counts(); }
void AudioLog::Clear() { Counts().clear(); }

void detail::ResetAudioState() {
  paused = false;
  AudioLog::Clear();
}

}  // namespace engine
