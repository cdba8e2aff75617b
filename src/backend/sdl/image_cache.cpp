#include "backend/sdl/image_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/content.h"
#include "engine/data_image.h"
#include "engine/log.h"

namespace backend {
namespace {
// Why: a texture unused for this many frames (about 30 s at 60 fps) is freed so a long
// session that visits every scene does not keep every item picture in memory.
constexpr uint64_t kEvictAfterFrames = 1800;
constexpr uint64_t kEvictCheckEvery = 120;
// Why: a downloaded picture claiming huge dimensions must not exhaust memory.
constexpr int kMaxImageSide = 8192;

SDL_Surface* WhiteCopy(SDL_Surface* src) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
  }
  SDL_UnlockSurface(s);
  return s;
}

bool EveryPixelOpaque(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) != 0xFFu) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// `s` in the frame's pixel format (ARGB8888); frees s when it makes a copy, keeps s when the
// conversion fails (SDL then converts while drawing).
SDL_Surface* InFrameFormat(SDL_Surface* s) {
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!converted) return s;
  SDL_FreeSurface(s);
  return converted;
}

// A copy of `s` no larger than maxSide on its longer side (s itself when it is small enough);
// frees s when it makes a copy.
SDL_Surface* Reduced(SDL_Surface* s, int maxSide) {
  const int longer = std::max(s->w, s->h);
  if (maxSide <= 0 || longer <= maxSide) return s;
  const int w = std::max(1, s->w * maxSide / longer), h = std::max(1, s->h * maxSide / longer);
  SDL_Surface* from = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
  if (from) SDL_FreeSurface(from);
  if (!ok) {
    if (to) SDL_FreeSurface(to);
    return s;  // full size still draws correctly
  }
  SDL_FreeSurface(s);
  return to;
}

// Decodes a data-folder picture, reduced when asked; null with `error` set when it cannot.
// Safe on any thread (no renderer use).
SDL_Surface* LoadDataSurface(const engine::DataImageFile& data, std::string& error) {
  SDL_Surface* s = IMG_Load(data.path.string().c_str());
  if (!s) {
    error = IMG_GetError();
    return nullptr;
  }
  if (s->w <= 0 || s->h <= 0 || s->w > kMaxImageSide || s->h > kMaxImageSide) {
    error = "unsupported size " + std::to_string(s->w) + "x" + std::to_string(s->h);
    SDL_FreeSurface(s);
    return nullptr;
  }
  return Reduced(s, data.maxSide);
}
}  // namespace

bool IsSafeContentName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  std::filesystem::path p(name);
  if (p.is_absolute() || name[0] == '/' || name[0] == '\\') return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

ImageCache::ImageCache(SDL_Renderer* r) : renderer(r) {}

ImageCache::~ImageCache() {
  for (auto& [name, e] : entries) Unload(e);
  if (placeholder) SDL_DestroyTexture(placeholder);
}

void ImageCache::Unload(ImageEntry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.silhouette) SDL_DestroyTexture(e.silhouette);
  e.texture = e.silhouette = nullptr;
}

void ImageCache::BeginFrame(uint64_t f) {
  frame = f;
  if (frame % kEvictCheckEvery != 0) return;
  for (auto& [name, e] : entries) {
    if (e.texture && e.lastUsed + kEvictAfterFrames < frame) Unload(e);
  }
}

SDL_Surface* ImageCache::LoadSurface(const std::string& name, std::string& error) {
  SDL_Surface* s = nullptr;
  if (auto it = memoryImages.find(name); it != memoryImages.end()) {
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  } else if (auto data = engine::ResolveDataImage(name)) {
    // A picture the game wrote into its data folder (a screenshot); thumbnails ask for a
    // reduced copy so a long gallery does not hold full-size frames.
    s = LoadDataSurface(*data, error);
    if (!s) return nullptr;
  } else if (!IsSafeContentName(name)) {
    error = "name leaves the content folder";
    return nullptr;
  } else {
    s = IMG_Load(engine::ContentPath(name).string().c_str());
  }
  if (!s) {
    error = IMG_GetError();
    return nullptr;
  }
  if (s->w <= 0 || s->h <= 0 || s->w > kMaxImageSide || s->h > kMaxImageSide) {
    error = "unsupported size " + std::to_string(s->w) + "x" + std::to_string(s->h);
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

ImageEntry& ImageCache::Get(const std::string& name) {
  ImageEntry& e = entries[name];
  e.lastUsed = frame;
  if (e.texture || e.broken) return e;
  std::string error;
  SDL_Surface* s = LoadSurface(name, error);
  return Finish(e, name, s, error);
}

void ImageCache::Preload(const std::vector<std::string>& names) {
  struct Job {
    std::string name;
    engine::DataImageFile file;
    SDL_Surface* surface = nullptr;
    std::string error;
  };
  std::vector<Job> jobs;
  for (const std::string& name : names) {
    if (auto it = entries.find(name); it != entries.end() && (it->second.texture || it->second.broken)) continue;
    auto data = engine::ResolveDataImage(name);
    if (!data || data->maxSide <= 0) continue;
    if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == name; })) continue;
    jobs.push_back({name, *data, nullptr, {}});
  }
  if (jobs.size() < 2) return;  // a single picture gains nothing from a worker
  IMG_Init(IMG_INIT_PNG);       // the decoder is set up here, not raced for by the workers
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) {
      jobs[i].surface = LoadDataSurface(jobs[i].file, jobs[i].error);
    }
  };
  const size_t workers = std::min<size_t>(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::vector<std::thread> pool;
  for (size_t k = 1; k < workers; ++k)
    pool.emplace_back([&] {
      work();
      SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread's goes with it
    });
  work();
  for (std::thread& t : pool) t.join();
  for (Job& j : jobs) {
    ImageEntry& e = entries[j.name];
    e.lastUsed = frame;
    Finish(e, j.name, j.surface, j.error);
  }
}

ImageEntry& ImageCache::Finish(ImageEntry& e, const std::string& name, SDL_Surface* s, std::string error) {
  if (s) {
    s = InFrameFormat(s);
    e.opaque = s->format->format == SDL_PIXELFORMAT_ARGB8888 && EveryPixelOpaque(s);
    e.texture = SDL_CreateTextureFromSurface(renderer, s);
    if (!e.texture) error = SDL_GetError();
    e.w = s->w;
    e.h = s->h;
    SDL_FreeSurface(s);
  }
  if (!e.texture) {
    e.broken = true;
    engine::Log("renderer: cannot load image '" + name + "': " + error);
    return e;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  return e;
}

SDL_Texture* ImageCache::Silhouette(const std::string& name) {
  ImageEntry& e = Get(name);
  if (e.broken) return nullptr;
  if (e.silhouette) return e.silhouette;
  std::string error;
  SDL_Surface* s = LoadSurface(name, error);
  if (!s) return nullptr;
  SDL_Surface* white = WhiteCopy(s);
  SDL_FreeSurface(s);
  if (!white) return nullptr;
  e.silhouette = SDL_CreateTextureFromSurface(renderer, white);
  SDL_FreeSurface(white);
  if (e.silhouette) {
    SDL_SetTextureBlendMode(e.silhouette, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.silhouette, SDL_ScaleModeLinear);
  }
  return e.silhouette;
}

SDL_Texture* ImageCache::Placeholder() {
  if (placeholder) return placeholder;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderTile, kPlaceholderTile, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  const int cell = kPlaceholderTile / 2;
  for (int y = 0; y < kPlaceholderTile; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kPlaceholderTile; ++x) {
      bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      row[x] = magenta ? 0xFFFF00FFu : 0xFF000000u;
    }
  }
  SDL_UnlockSurface(s);
  placeholder = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  if (placeholder) SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
  return placeholder;
}

bool ImageCache::AddFromMemory(const std::string& name, const std::vector<unsigned char>& bytes) {
  if (name.empty() || bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    engine::Log("renderer: no picture data for '" + name + "'");
    return false;
  }
  std::vector<unsigned char> previous;
  bool hadPrevious = false;
  if (auto it = memoryImages.find(name); it != memoryImages.end()) {
    previous = std::move(it->second);
    hadPrevious = true;
  }
  memoryImages[name] = bytes;
  std::string error;
  SDL_Surface* s = LoadSurface(name, error);
  if (!s) {
    if (hadPrevious) memoryImages[name] = std::move(previous); else memoryImages.erase(name);
    engine::Log("renderer: cannot decode picture '" + name + "': " + error);
    return false;
  }
  SDL_FreeSurface(s);
  if (auto it = entries.find(name); it != entries.end()) {
    Unload(it->second);
    entries.erase(it);
  }
  return !Get(name).broken;
}

}  // namespace backend
