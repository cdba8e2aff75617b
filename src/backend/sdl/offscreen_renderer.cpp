/*
 * Sets up SDL's software renderer over a surface in memory and hands it to an SdlRenderer that
 * does the drawing. Creation stops at the first step that fails, logs it and returns null.
 */
#include "backend/sdl/offscreen_renderer.h"

#include <SDL.h>

#include <string>

#include "backend/sdl/sdl_libraries.h"
#include "engine/log.h"

namespace backend {

struct OffscreenRenderer::Resources {
  SdlLibraries libs{SdlLibraries::Fonts | SdlLibraries::Images};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Resources() {
    // The renderer draws into the surface, so it goes first; `libs`, a member, is released only
    // after this body has run.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(SdlRenderer::Output output, int width, int height) {
  auto res = std::make_unique<Resources>();
  if (!res->libs.Ok()) {
    engine::Log(std::string("renderer: cannot start SDL ") + res->libs.Error() + ": " + SDL_GetError());
    return nullptr;
  }
  // At the limit, 8192x8192 at 4 bytes a pixel, the surface takes 256 MB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    engine::Log("renderer: no off-screen surface of " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  res->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (res->surface) res->renderer = SDL_CreateSoftwareRenderer(res->surface);
  // Without a surface the renderer stays null too, so this one check covers both failures.
  if (!res->renderer) {
    engine::Log(std::string("renderer: no software renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(res), output));
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Resources> r, SdlRenderer::Output output)
    : res(std::move(r)), drawer(std::make_unique<SdlRenderer>(res->renderer, output)) {}

// The drawer's textures go before the SDL renderer they belong to.
OffscreenRenderer::~OffscreenRenderer() { drawer.reset(); }

}  // namespace backend
