#pragma once
// Pictures drawn larger or smaller than they are, kept at the size they are drawn. SDL's
// software renderer stretches a picture afresh for every copy, which is most of a frame's
// work; a kept copy is drawn unscaled instead, with exactly the pixels the stretch gives (the
// same stretch made once into a texture of that size). A copy is made once its size was
// asked for in two frames running (a picture growing frame by frame is not kept at each
// size) or when asked to (a part of a frame drawn again must cut the picture exactly, which
// only an unscaled copy does), and dropped once unused for as many frames as it was used, up to
// a couple of seconds (a picture zoomed through many sizes keeps none of them for long), or
// when the copies would hold too much.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace backend {

// How a texture is copied: its blend mode and tint, taken from one and given to another.
struct TextureLook {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  static TextureLook Of(SDL_Texture* t) {
    TextureLook look;
    SDL_GetTextureBlendMode(t, &look.mode);
    SDL_GetTextureColorMod(t, &look.r, &look.g, &look.b);
    SDL_GetTextureAlphaMod(t, &look.a);
    return look;
  }
  void ApplyTo(SDL_Texture* t) const {
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
  }
};

class StretchCache {
 public:
  explicit StretchCache(SDL_Renderer* renderer) : r(renderer) {}
  ~StretchCache() { Clear(); }
  StretchCache(const StretchCache&) = delete;
  StretchCache& operator=(const StretchCache&) = delete;

  // Part `src` of `t` stretched to w x h pixels, or null when it is not kept (yet) or cannot
  // be made; `now` makes it at once.
  SDL_Texture* Get(SDL_Texture* t, const SDL_Rect& src, int w, int h, bool now);
  // Call at the start of every frame: drops the copies unused for long.
  void BeginFrame(uint64_t frame);
  // `t` is going: its copies go with it.
  void Forget(SDL_Texture* t);
  void Clear();
  // Bytes the kept copies hold.
  size_t Bytes() const { return bytes; }
  static constexpr size_t kMaxBytes = 96u << 20;

 private:
  using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int>;  // picture, src, size
  struct Copy {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    uint64_t made = 0, lastUsed = 0;
  };
  SDL_Texture* Make(SDL_Texture* t, const SDL_Rect& src, int w, int h);
  void Drop(std::map<Key, Copy>::iterator it);
  void DropOldest();

  SDL_Renderer* r;
  std::map<Key, Copy> copies;
  std::map<Key, uint64_t> asked;  // sizes asked for and not kept yet, with the frame
  uint64_t frame = 0;
  size_t bytes = 0;
};

}  // namespace backend
