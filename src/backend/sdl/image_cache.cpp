/*
 * Keeps pictures as SDL textures by name, decoding each file once and making textures at the sizes
 * needed. Prefetch and KeepAhead queue files with the decoder; BeginFrame uploads finished ones
 * within a byte budget, while Get and GetIfReady pick them up at drawing time or decode on the
 * spot. These ways end in Finish, which fills the entry or marks it broken. BeginFrame must run
 * each frame, since its frame number dates every use and Evict measures idle time by it.
 */
#include "backend/sdl/image_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <thread>

#include "backend/sdl/picture_levels.h"
#include "engine/content.h"
#include "engine/data_image.h"
#include "engine/log.h"

namespace backend {
namespace {
// Why: a texture unused for this many frames (about 30 s at 60 fps) is freed so a long
// session that visits every scene does not keep every item picture in memory.
constexpr uint64_t kEvictAfterFrames = 1800;
constexpr uint64_t kEvictCheckEvery = 120;
// Why much sooner for data-folder pictures: a gallery of thousands scrolled through must not
// keep every thumbnail it showed; two seconds keep those just scrolled past for a way back.
constexpr uint64_t kDataEvictAfterFrames = 120;
constexpr uint64_t kDataEvictCheckEvery = 30;

bool IsDataName(const std::string& name) { return name.rfind("data:", 0) == 0; }
// Why: uploading is a copy of the pixels; this much a frame (about one full-screen picture)
// keeps each frame's share well under a millisecond or two.
constexpr size_t kUploadBytesPerFrame = 2u << 20;

// Why: the frame loop keeps one core; the rest of a small machine is left to the system.
int DecodeWorkers() {
  // hardware_concurrency may return 0 when unknown; the clamp turns that into one worker, as it
  // does for one or two cores, and four cores give three.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
}

// Makes `s` (ARGB8888) white, keeping its alpha.
void Whiten(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Sets red, green and blue to 255 and leaves the top byte alone: 0x80123456 becomes
    // 0x80FFFFFF.
    for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
  }
}

}  // namespace

std::optional<PictureFile> FileOf(const std::string& name, std::string& error) {
  if (auto data = engine::ResolveDataImage(name)) return PictureFile{data->path, data->maxSide};
  if (!IsSafeContentName(name)) {
    error = "name leaves the content folder";
    return std::nullopt;
  }
  return PictureFile{engine::ContentPath(name), 0};
}

bool IsSafeContentName(const std::string& name) {
  // C file functions stop at a null byte, so a name holding one could open a different file than
  // the one checked here.
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  std::filesystem::path p(name);
  // On Windows a path with a leading slash but no drive is not absolute to std::filesystem, so the
  // first character is tested too.
  if (p.is_absolute() || name[0] == '/' || name[0] == '\\') return false;
  for (const auto& part : p) {
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    if (part == "..") return false;
  }
  return true;
}

ImageCache::ImageCache(SDL_Renderer* r) : renderer(r), decoder(DecodeWorkers()) {}

ImageCache::~ImageCache() {
  // The renderer must still exist here, because SDL destroys a renderer's textures along with it.
  for (auto& [name, e] : entries) Unload(e);
  if (placeholder && onUnload) onUnload(placeholder);
  if (placeholder) SDL_DestroyTexture(placeholder);
}

void ImageCache::Unload(ImageEntry& e) {
  for (int k = 0; k < e.Levels(); ++k) DropLevel(e, k);
  // The callback runs before the texture is destroyed, so whoever holds the pointer can let go
  // while it is still valid.
  if (e.silhouette && onUnload) onUnload(e.silhouette);
  if (e.silhouette) SDL_DestroyTexture(e.silhouette);
  e.silhouette = nullptr;
  e.halves.clear();
  e.halfSizes.clear();
  e.drawnAt.clear();
  e.finest = e.expected = e.asked = 0;
}

void ImageCache::BeginFrame(uint64_t f) {
  frame = f;
  // Uploading comes before Evict so that pictures finished now carry this frame's number and are
  // not taken for idle.
  UploadFinished();
  if (frame % kDataEvictCheckEvery == 0) Evict();
}

void ImageCache::Evict() {
  // Evict is called every 30 frames and 120 is a multiple of 30, so every fourth call is a full
  // sweep. Keep that ratio whole when changing either constant.
  const bool all = frame % kEvictCheckEvery == 0;
  for (auto it = entries.begin(); it != entries.end();) {
    ImageEntry& e = it->second;
    const bool data = IsDataName(it->first) && !memoryImages.contains(it->first);
    // A picture last used at frame 100 is not yet due at 220, as the comparison is strict, and
    // goes at the check of frame 240.
    if (data && e.lastUsed + kDataEvictAfterFrames < frame) {
      // Why erased, not only unloaded: each gallery build names its pictures afresh.
      Unload(e);
      // A decode still held under this name would otherwise let UploadFinished create the entry
      // again.
      decoder.Drop(it->first);
      it = entries.erase(it);
      continue;
    }
    if (all && e.Loaded() && e.lastUsed + kEvictAfterFrames < frame && !kept.contains(it->first) &&
        !keptBefore.contains(it->first))
      Unload(e);
    ++it;
  }
  if (all) DropIdleLevels();
}

void ImageCache::KeepAhead(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (auto it = entries.find(name); it != entries.end()) {
      // Refreshing the date keeps a picture from ageing out while it is near but not drawn. An
      // entry that was unloaded goes on to be queued again.
      it->second.lastUsed = frame;
      if (it->second.Loaded() || it->second.broken) continue;
    }
    if (!IsDataName(name) || decoder.Has(name)) continue;
    std::string error;
    if (std::optional<PictureFile> file = FileOf(name, error)) decoder.Queue(name, std::move(*file));
  }
}

size_t ImageCache::Loaded() const {
  return static_cast<size_t>(
      std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.second.Loaded(); }));
}

size_t ImageCache::TextureBytes(const std::string& prefix) const {
  size_t bytes = 0;
  for (const auto& [name, e] : entries)
    if (name.rfind(prefix, 0) == 0) bytes += e.TextureBytes();
  return bytes;
}

void ImageCache::UploadFinished() {
  decoder.DecodeSlice();
  size_t bytes = 0;
  for (const std::string& name : decoder.Finished()) {
    // The budget is checked before taking a picture, so even one larger than the budget gets
    // through, alone if it comes first. The rest stay finished in the decoder for later frames.
    if (bytes >= kUploadBytesPerFrame) break;
    std::optional<DecodedPicture> picture = decoder.TakeIfDone(name);
    if (!picture) continue;
    // The halved copies add 1/4 + 1/16 + ... of the full size, about a third, hence 4/3. A
    // 1024x512 picture at 4 bytes a pixel counts about 2.8 million bytes and ends the frame's
    // uploads.
    if (picture->surface) bytes += static_cast<size_t>(picture->surface->h) * picture->surface->pitch * 4 / 3;
    ImageEntry& e = entries[name];
    e.lastUsed = frame;
    Finish(e, name, std::move(*picture));
  }
}

DecodedPicture ImageCache::Decode(const std::string& name) {
  if (auto it = memoryImages.find(name); it != memoryImages.end()) return DecodePicture(it->second);
  std::string error;
  std::optional<PictureFile> file = FileOf(name, error);
  if (!file) return {nullptr, {}, false, error};
  return DecodePicture(*file);
}

ImageEntry& ImageCache::Get(const std::string& name) {
  ImageEntry& e = entries[name];
  e.lastUsed = frame;
  if (e.Loaded() || e.broken) return e;
  std::optional<DecodedPicture> picture = decoder.Take(name);
  return Finish(e, name, picture ? std::move(*picture) : Decode(name));
}

// Null means the picture is still being decoded, so the caller should ask again in a later frame.
// A name nobody queued falls through to Get and is decoded at once.
ImageEntry* ImageCache::GetIfReady(const std::string& name) {
  if (auto it = entries.find(name); it != entries.end() && (it->second.Loaded() || it->second.broken)) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  if (decoder.Has(name)) {
    std::optional<DecodedPicture> picture = decoder.TakeIfDone(name);
    if (!picture) return nullptr;
    ImageEntry& e = entries[name];
    e.lastUsed = frame;
    return &Finish(e, name, std::move(*picture));
  }
  return &Get(name);
}

void ImageCache::Prefetch(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (auto it = entries.find(name); it != entries.end() && (it->second.Loaded() || it->second.broken)) continue;
    if (memoryImages.contains(name)) continue;  // decoded from memory when first drawn
    std::string error;
    if (std::optional<PictureFile> file = FileOf(name, error)) decoder.Queue(name, std::move(*file));
  }
}

void ImageCache::KeepLoaded(const std::vector<std::string>& names) {
  // Two lists are honoured: after calls with A and then B both are kept, and a third call lets A
  // age out.
  keptBefore = std::move(kept);
  kept = std::unordered_set<std::string>(names.begin(), names.end());
}

void ImageCache::ForgetBroken() {
  // Erasing the entry makes the next Get try the file again. Memory pictures stay, since their
  // stored bytes would fail the same way.
  std::erase_if(entries, [&](const auto& e) { return e.second.broken && !memoryImages.contains(e.first); });
}

size_t ImageCache::Pending() const { return decoder.Pending() + decoder.Finished().size(); }

ImageEntry& ImageCache::Finish(ImageEntry& e, const std::string& name, DecodedPicture picture) {
  std::string error = std::move(picture.error);
  const SDL_Surface* s = picture.surface.get();
  // Level 0 is the full size and higher levels are smaller. With finest 2 and asked 0, only levels
  // 0 and 1 are made, and the textures already held stay in use.
  if (s && e.Loaded() && s->w == e.w && s->h == e.h) {
    // A larger size of a picture held: the sizes asked for since, down to it.
    MakeLevels(e, picture, std::min(e.asked, e.finest), e.finest);
    e.asked = e.finest;
    return e;
  }
  if (s) {
    Unload(e);
    e.opaque = picture.opaque;
    e.w = s->w;
    e.h = s->h;
    for (const SurfacePtr& half : picture.halves) e.halfSizes.push_back({half->w, half->h});
    e.halves.assign(picture.halves.size(), nullptr);
    // One more than the halves, because the full size has a date too; starting at this frame keeps
    // new levels from looking idle.
    e.drawnAt.assign(picture.halves.size() + 1, frame);
    e.expected = e.asked = FirstLevel(name, e);
    e.finest = e.Levels();  // none held yet
    MakeLevels(e, picture, e.expected, e.Levels());
    if (!e.Loaded()) error = SDL_GetError();
  }
  // A failed decode does not mark an entry broken while it still holds a usable texture.
  if (!e.Loaded()) {
    e.broken = true;
    engine::LogOnce("renderer: cannot load image '" + name + "': " + error);
  }
  return e;
}

SDL_Texture* ImageCache::Silhouette(const std::string& name) {
  ImageEntry& e = Get(name);
  if (e.broken) return nullptr;
  if (e.silhouette) return e.silhouette;
  // The entry keeps textures, not pixels, so the picture is decoded a second time; the result is
  // then kept until Unload.
  DecodedPicture picture = Decode(name);
  if (!picture.surface) return nullptr;
  Whiten(picture.surface.get());
  e.silhouette = SDL_CreateTextureFromSurface(renderer, picture.surface.get());
  if (e.silhouette) {
    SDL_SetTextureBlendMode(e.silhouette, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.silhouette, SDL_ScaleModeLinear);
  }
  return e.silhouette;
}

SDL_Texture* ImageCache::Placeholder() {
  if (placeholder) return placeholder;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderTile, kPlaceholderTile, 32, SDL_PIXELFORMAT_ARGB8888);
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
  // Nearest scaling keeps the checker's edges hard when it is stretched.
  if (placeholder) SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
  return placeholder;
}

bool ImageCache::AddFromMemory(const std::string& name, const std::vector<unsigned char>& bytes) {
  if (name.empty() || bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    engine::Log("renderer: no picture data for '" + name + "'");
    return false;
  }
  // Decoding comes before anything is stored, so bad bytes leave an earlier picture of that name
  // untouched.
  DecodedPicture picture = DecodePicture(bytes);
  if (!picture.surface) {
    engine::Log("renderer: cannot decode picture '" + name + "': " + picture.error);
    return false;
  }
  // The bytes are kept because Evict may unload the textures, and Decode then needs them again.
  memoryImages[name] = bytes;
  decoder.Drop(name);  // a file of that name asked for earlier is not this picture
  ImageEntry& e = entries[name];
  // The textures must be freed before the entry is overwritten, or their pointers would be lost;
  // the fresh entry also clears an earlier `broken`.
  Unload(e);
  e = ImageEntry{};
  e.lastUsed = frame;
  return !Finish(e, name, std::move(picture)).broken;
}

}  // namespace backend
