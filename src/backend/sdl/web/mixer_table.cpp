// SDL_mixer, linked into the web build, under the name the sound output opens it by.
#include <SDL_mixer.h>

#include "backend/sdl/mixer_functions.h"
#include "engine/shared_library.h"

namespace {
#define X(name) {"Mix_" #name, reinterpret_cast<void*>(&::Mix_##name)},
const engine::StaticLibrary mixer("libSDL2_mixer-2.0.so.0", {DRESSUP_MIXER_FUNCTIONS(X)});
#undef X
}  // namespace
