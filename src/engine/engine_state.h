#pragma once
// The engine keeps a few values for the whole process (clocks, input, the UI's press, the
// random generator, the preference store, the audio log and pause, the GUI pass's record, the
// data-image folder, the lines logged once). ResetEngineState() puts all of them back as a
// fresh process has them;
// a World runs it when it is made, and every test program runs it before each test.
namespace engine {

// Clocks at zero, no input, no press, the generator at its start-up seed, the preference store
// closed (pending values saved where it was open, then forgotten), no sounds counted and audio
// not paused, no GUI images recorded, no data-image folder. Open the store and seed the
// generator after making the World, since making one runs this.
void ResetEngineState();

namespace detail {
// Each module's own part of ResetEngineState; call that instead.
void ResetAudioState();
void ResetGuiRecord();
void ResetRandom();
}  // namespace detail

}  // namespace engine
