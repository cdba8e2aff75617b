#pragma once
// One picture of the image cache: its textures at its own size (level 0) and at its box-filtered
// half sizes (level k: the k-th half, picture_levels.h). A size is held as a texture only while
// it is wanted: a picture expected to be drawn small holds only the small sizes, and a larger
// one is made when a drawing asks for it (ImageCache::Texture). Sizes are known for every level.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend.h"

namespace backend {

struct ImageEntry {
  SDL_Texture* texture = nullptr;     // level 0; null while unloaded, broken, or not wanted
  SDL_Texture* silhouette = nullptr;  // white copy with the image's alpha (for mask shapes)
  int w = 0, h = 0;
  std::vector<SDL_Texture*> halves;  // levels 1, 2, ...; null where not held
  std::vector<SDL_Point> halfSizes;  // their sizes, held or not
  int finest = 0;                    // the largest size held (levels finer than it are not)
  int expected = 0;                  // the level the picture is expected to be drawn from
  int asked = 0;                     // the largest size drawings asked for since it was made
  std::vector<uint64_t> drawnAt;     // by level: the frame it was last drawn at, or made
  bool opaque = false;               // every pixel has full alpha: drawn without blending when untinted
  bool broken = false;
  uint64_t lastUsed = 0;

  bool Loaded() const { return Level(finest) != nullptr; }
  int Levels() const { return 1 + static_cast<int>(halves.size()); }
  // The texture of level k, or null when it is not held.
  SDL_Texture* Level(int k) const;
  SDL_Point Size(int k) const;
  // The level a drawing of `cmd` over `d` reads in a frame of `scale` pixels per design pixel:
  // the smallest still at least as large (a sliced panel: by the size its corners are drawn at).
  int LevelFor(const SDL_FRect& d, const engine::DrawCmd& cmd, float scale) const;
  // Bytes its textures hold, 4 a pixel.
  size_t TextureBytes() const;
};

}  // namespace backend
