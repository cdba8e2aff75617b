#pragma once
// The music source's switches, shared by the settings panel, the match drawer and the menu
// (all null-safe): pause keeps the place, stop starts over on the next play.
namespace engine {
class AudioSource;
}

namespace game {

void PauseMusic(engine::AudioSource* music);
void PlayMusic(engine::AudioSource* music);  // resumes a paused source, starts a stopped one
void StopMusic(engine::AudioSource* music);
// True while the music source is heard (playing and not paused).
bool MusicPlaying(const engine::AudioSource* music);

}  // namespace game
