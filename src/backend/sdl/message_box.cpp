#include "backend/sdl/message_box.h"

#include <SDL.h>

#include "engine/log.h"

namespace backend {

bool ShowErrorMessageBox(const std::string& title, const std::string& text) {
  // Why no SDL_Init: SDL shows a simple message box before (and without) initialising video.
  // Why three tries: on a busy desktop SDL's box now and then fails at once, before it shows,
  // and shows at the next call; a box that cannot be shown at all fails the same each time.
  std::string why;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) return true;
    why = SDL_GetError();
  }
  engine::Log("message box: not shown: " + why);
  return false;
}

}  // namespace backend
