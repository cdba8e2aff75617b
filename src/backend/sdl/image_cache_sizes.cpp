// The image cache's sizes of a picture: which of its levels it holds as textures, making a
// larger one when a drawing asks for it, and dropping those finer than expected once unused.
// Why: a match asks for every item's picture ahead, yet shows most of them only as small
// buttons and shows the largest sizes (the close-up's) only while the camera is close; holding
// every size of every picture took most of a phone browser's memory.
#include <algorithm>
#include <optional>

#include "backend/sdl/image_cache.h"
#include "backend/sdl/picture_levels.h"

namespace backend {
namespace {
// Why: a size unused this long (about ten seconds) is dropped when it is finer than expected;
// the close-up's sizes come back when the camera closes in again.
constexpr uint64_t kIdleLevelFrames = 600;

SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}
}  // namespace

void ImageCache::ExpectScales(const std::vector<engine::PictureScale>& scales) {
  for (const engine::PictureScale& s : scales) {
    expectedScales[s.image] = s.scale;
    // A picture held now expected larger has its larger size made ahead, off the frame.
    if (auto it = entries.find(s.image); it != entries.end() && it->second.Loaded()) {
      ImageEntry& e = it->second;
      const int level = FirstLevel(s.image, e);
      if (level < e.expected) e.expected = level;
      if (level < e.finest) {
        e.asked = std::min(e.asked, level);
        MakeAsked(e, s.image, false);
      }
    }
  }
}

int ImageCache::FirstLevel(const std::string& name, const ImageEntry& e) const {
  auto it = expectedScales.find(name);
  if (it == expectedScales.end()) return 0;
  const float k = it->second * frameScale;
  return LevelFor(e.w, e.h, e.w * k, e.h * k, e.halfSizes);
}

void ImageCache::MakeLevels(ImageEntry& e, const DecodedPicture& picture, int from, int to) {
  for (int k = to - 1; k >= from; --k) {
    if (e.Level(k)) {
      e.finest = std::min(e.finest, k);
      continue;
    }
    SDL_Surface* s = k == 0 ? picture.surface.get()
                            : (k <= static_cast<int>(picture.halves.size()) ? picture.halves[k - 1].get() : nullptr);
    SDL_Texture* t = s ? MakeTexture(renderer, s) : nullptr;
    if (!t) break;  // the sizes made so far still serve
    (k == 0 ? e.texture : e.halves[k - 1]) = t;
    e.drawnAt[k] = frame;
    e.finest = k;
  }
}

void ImageCache::MakeAsked(ImageEntry& e, const std::string& name, bool now) {
  if (now || memoryImages.contains(name)) {
    std::optional<DecodedPicture> picture = decoder.Take(name);  // one on a worker is waited for
    Finish(e, name, picture ? std::move(*picture) : Decode(name));
    return;
  }
  if (decoder.Has(name)) return;  // on its way
  std::string error;
  if (std::optional<PictureFile> file = FileOf(name, error)) decoder.Queue(name, std::move(*file));
}

SDL_Texture* ImageCache::Texture(ImageEntry& e, const std::string& name, int level, float enlarged, int& tw, int& th,
                                 bool& smaller) {
  level = std::clamp(level, 0, e.Levels() - 1);
  if (level < e.finest) {
    e.asked = std::min(e.asked, level);
    // How much the size held would be enlarged: one pixel of it covers this many of the
    // picture's own pixels.
    const float held = enlarged * static_cast<float>(e.w) / static_cast<float>(std::max(1, e.Size(e.finest).x));
    const bool wait = waitForSizes || held > kMostEnlarged;
    MakeAsked(e, name, wait);
    smaller = e.finest > level;
  }
  int k = std::max(level, e.finest);
  SDL_Texture* t = e.Level(k);
  if (!t) {  // a size that could not be made: the largest held
    k = e.finest;
    t = e.Level(k);
  }
  if (k < static_cast<int>(e.drawnAt.size())) e.drawnAt[k] = frame;
  const SDL_Point size = e.Size(k);
  tw = size.x, th = size.y;
  return t;
}

void ImageCache::DropLevel(ImageEntry& e, int k) {
  SDL_Texture*& t = k == 0 ? e.texture : e.halves[k - 1];
  if (!t) return;
  if (onUnload) onUnload(t);
  SDL_DestroyTexture(t);
  t = nullptr;
}

void ImageCache::DropIdleLevels() {
  for (auto& [name, e] : entries) {
    if (!e.Loaded()) continue;
    while (e.finest < e.expected && e.drawnAt[e.finest] + kIdleLevelFrames < frame && e.Level(e.finest + 1)) {
      DropLevel(e, e.finest);
      ++e.finest;
    }
    e.asked = std::max(e.asked, e.finest);
  }
}

}  // namespace backend
