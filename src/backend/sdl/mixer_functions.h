#pragma once
// The SDL_mixer functions the sound output uses, as an X-macro list: the output looks them up
// in the library it opens at first use; the web build, which links SDL_mixer in, lists them
// in its table of the library (web/mixer_table.cpp).
// clang-format off
#define DRESSUP_MIXER_FUNCTIONS(X)                                                                \
  X(AllocateChannels) X(CloseAudio) X(FreeChunk) X(FreeMusic) X(GetMusicPosition) X(HaltChannel)  \
  X(HaltMusic) X(Init) X(LoadMUS) X(LoadWAV) X(OpenAudio) X(Pause) X(PauseMusic) X(PlayChannel)   \
  X(PlayMusic) X(Playing) X(PlayingMusic) X(QuerySpec) X(Quit) X(RegisterEffect) X(Resume)        \
  X(ResumeMusic) X(UnregisterEffect) X(Volume) X(VolumeMusic)
// clang-format on
