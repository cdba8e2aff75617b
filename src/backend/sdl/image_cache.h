#pragma once
// Textures of content images (PNG, SVG) and of pictures registered from memory, loaded on
// first use (in the frame's own pixel format, so drawing needs no conversion) and dropped
// again when unused for a while; pictures of the data folder (gallery thumbnails, of which
// there may be thousands) are dropped a couple of seconds after they were last drawn or asked
// for ahead, so only those on screen and about to be stay in memory. Pictures asked for ahead (Prefetch) are decoded on
// worker threads and uploaded a few per frame, so the frame that first shows them only draws. A file that cannot be
// read is logged once and marked broken; the renderer then draws its placeholder in its place.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/sdl/image_entry.h"
#include "backend/sdl/picture_decoder.h"
#include "engine/backend.h"

namespace backend {

class ImageCache {
 public:
  explicit ImageCache(SDL_Renderer* renderer);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Call at the start of every frame: stamps uses, uploads pictures the workers finished
  // (a few megabytes' worth a frame) and evicts textures unused for long.
  void BeginFrame(uint64_t frame);
  // The image's entry, loaded now if needed (check `broken`); waits for a worker decoding it.
  ImageEntry& Get(const std::string& name);
  // Like Get, except that a picture a worker is still decoding gives null at once.
  ImageEntry* GetIfReady(const std::string& name);
  // The white silhouette of an image, made on first request; null when broken.
  SDL_Texture* Silhouette(const std::string& name);
  // A magenta/black checker tile drawn (tiled, one texel per design pixel) over broken images.
  SDL_Texture* Placeholder();
  static constexpr int kPlaceholderTile = 20;
  // Starts decoding those of `names` that are not loaded yet on worker threads; returns at
  // once. Content pictures and data-folder pictures (engine/data_image.h) are decoded so.
  void Prefetch(const std::vector<std::string>& names);
  // The pictures of this call and of the call before it stay loaded however long they go
  // unused (the scene on show and the one being prepared).
  void KeepLoaded(const std::vector<std::string>& names);
  // Pictures about to be drawn (a scroll view's next ones): those loaded count as used now,
  // the others of the data folder are queued for the workers.
  void KeepAhead(const std::vector<std::string>& names);
  // Pictures asked for with Prefetch that are not textures yet.
  size_t Pending() const;
  // Pictures that are textures now (their silhouettes not counted).
  size_t Loaded() const;
  // Bytes the textures of the pictures whose names start with `prefix` hold (every size of
  // each, and the silhouettes), 4 a pixel.
  size_t TextureBytes(const std::string& prefix = "") const;
  // Forgets which content pictures could not be loaded, so that they are looked for again.
  void ForgetBroken();
  // Decodes bytes and registers them under `name` (replacing an earlier picture).
  bool AddFromMemory(const std::string& name, const std::vector<unsigned char>& bytes);
  // Called with each texture just before it is destroyed (copies made of it must go too).
  void SetOnUnload(std::function<void(SDL_Texture*)> fn) { onUnload = std::move(fn); }

  // ---- sizes (image_cache_sizes.cpp)
  // How large pictures are about to be drawn, in design pixels per picture pixel (a scene's
  // pictures as it stands): a picture made after this holds only the sizes that drawing
  // needs in frames of SetFrameScale's scale, and smaller ones; one already held that is now
  // expected larger has its larger size made on a worker.
  void ExpectScales(const std::vector<engine::PictureScale>& scales);
  void SetFrameScale(float pixelsPerDesignPixel) { frameScale = pixelsPerDesignPixel; }
  // True (captures): a drawing that asks for a size not held waits for it. False (a window):
  // it waits only when the size held would be enlarged more than kMostEnlarged; otherwise that
  // size is drawn meanwhile and the larger one made on a worker.
  void SetWaitForSizes(bool wait) { waitForSizes = wait; }
  static constexpr float kMostEnlarged = 1.25f;
  // The texture to draw picture `name` (its entry `e`) from at `level` (ImageEntry::LevelFor),
  // its size in tw x th; `enlarged` is how many frame pixels a pixel of the picture's own size
  // covers there. `smaller` is set when a smaller size is drawn meanwhile.
  SDL_Texture* Texture(ImageEntry& e, const std::string& name, int level, float enlarged, int& tw, int& th,
                       bool& smaller);

 private:
  DecodedPicture Decode(const std::string& name);
  // Makes e's texture from `picture`, or marks e broken with one log line.
  ImageEntry& Finish(ImageEntry& e, const std::string& name, DecodedPicture picture);
  void UploadFinished();
  void Unload(ImageEntry& e);
  void Evict();
  // Sizes: the level a picture first holds; making the sizes from `from` to `to` (excluded)
  // of a decoded picture; making the sizes asked for now or on a worker; dropping a size;
  // dropping the sizes finer than expected that went undrawn for long.
  int FirstLevel(const std::string& name, const ImageEntry& e) const;
  void MakeLevels(ImageEntry& e, const DecodedPicture& picture, int from, int to);
  void MakeAsked(ImageEntry& e, const std::string& name, bool now);
  void DropLevel(ImageEntry& e, int k);
  void DropIdleLevels();

  SDL_Renderer* renderer;
  PictureDecoder decoder;
  std::unordered_map<std::string, ImageEntry> entries;
  std::unordered_map<std::string, std::vector<unsigned char>> memoryImages;
  std::unordered_set<std::string> kept, keptBefore;
  SDL_Texture* placeholder = nullptr;
  uint64_t frame = 0;
  std::function<void(SDL_Texture*)> onUnload;
  std::unordered_map<std::string, float> expectedScales;
  float frameScale = 1;
  bool waitForSizes = true;
};

// True when a content-relative name stays inside the content folder (no "..", not absolute).
bool IsSafeContentName(const std::string& name);

// The file a picture name stands for: a data-folder picture or a content file (none, with
// `error` set, for a name that leaves the content folder).
std::optional<PictureFile> FileOf(const std::string& name, std::string& error);

}  // namespace backend
