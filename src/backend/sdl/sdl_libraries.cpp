#include "backend/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace backend {
namespace {
int imageUsers = 0;
}  // namespace

SdlLibraries::SdlLibraries(int needs) {
  if (SDL_WasInit(0) == 0) SDL_SetMainReady();
  if (needs & Video) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      held |= Video;
    } else {
      ok = false;
      error = "video";
    }
  }
  if (needs & Audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      held |= Audio;
    } else {
      ok = false;
      error = "audio";
    }
  }
  if (needs & Fonts) {
    // TTF_Init counts its callers; TTF_Quit releases one.
    if (TTF_Init() == 0) {
      held |= Fonts;
    } else {
      ok = false;
      error = "fonts";
    }
  }
  if (needs & Images) {
    if (imageUsers++ == 0) IMG_Init(IMG_INIT_PNG);
    held |= Images;
  }
}

SdlLibraries::~SdlLibraries() {
  if (held & Images && --imageUsers == 0) IMG_Quit();
  if (held & Fonts) TTF_Quit();
  if (held & Audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (held & Video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last user of SDL shuts down whatever is left (timers, hints) so nothing leaks.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace backend
