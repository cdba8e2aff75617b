/*
 * Puts null checks around the music source's calls; PlayMusic asks isPaused first, so a paused
 * track resumes at its place instead of being started again.
 */
#include "game/audio/music_controls.h"

#include "engine/audio/audio_source.h"

namespace game {

void PauseMusic(engine::AudioSource* music) {
  if (music) music->Pause();
}

void PlayMusic(engine::AudioSource* music) {
  if (!music) return;
  if (music->isPaused()) music->UnPause();
  else if (!music->isPlaying()) music->Play();
}

void StopMusic(engine::AudioSource* music) {
  if (music) music->Stop();
}

bool MusicPlaying(const engine::AudioSource* music) { return music && music->isPlaying(); }

}  // namespace game
