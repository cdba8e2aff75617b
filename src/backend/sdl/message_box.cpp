#include "backend/sdl/message_box.h"

#include <SDL.h>

#include "engine/log.h"

namespace backend {

bool ShowErrorMessageBox(const std::string& title, const std::string& text) {
  // Why no SDL_Init: SDL shows a simple message box before (and without) initialising video.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) return true;
  engine::Log(std::string("message box: not shown: ") + SDL_GetError());
  return false;
}

}  // namespace backend
