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
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/sdl/picture_decoder.h"
#include "engine/backend.h"

namespace backend {

struct ImageEntry {
  SDL_Texture* texture = nullptr;     // null while unloaded or broken
  SDL_Texture* silhouette = nullptr;  // white copy with the image's alpha (for mask shapes)
  int w = 0, h = 0;
  std::vector<SDL_Texture*> halves;  // the picture at half size, a quarter, ... (picture_levels.h)
  std::vector<SDL_Point> halfSizes;
  // The texture to draw the picture from over dw x dh frame pixels, and its size.
  SDL_Texture* For(float dw, float dh, int& tw, int& th) const;
  // The texture to draw `cmd` from over `d` in a frame of `scale` pixels per design pixel (a
  // sliced panel by the size its corners are drawn at), and its size.
  SDL_Texture* For(const SDL_FRect& d, const engine::DrawCmd& cmd, float scale, int& tw, int& th) const;
  bool opaque = false;  // every pixel has full alpha: drawn without blending when untinted
  bool broken = false;
  uint64_t lastUsed = 0;
};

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
  // Forgets which content pictures could not be loaded, so that they are looked for again.
  void ForgetBroken();
  // Decodes bytes and registers them under `name` (replacing an earlier picture).
  bool AddFromMemory(const std::string& name, const std::vector<unsigned char>& bytes);
  // Called with each texture just before it is destroyed (copies made of it must go too).
  void SetOnUnload(std::function<void(SDL_Texture*)> fn) { onUnload = std::move(fn); }

 private:
  DecodedPicture Decode(const std::string& name);
  // Makes e's texture from `picture`, or marks e broken with one log line.
  ImageEntry& Finish(ImageEntry& e, const std::string& name, DecodedPicture picture);
  void UploadFinished();
  void Unload(ImageEntry& e);
  void Evict();

  SDL_Renderer* renderer;
  PictureDecoder decoder;
  std::unordered_map<std::string, ImageEntry> entries;
  std::unordered_map<std::string, std::vector<unsigned char>> memoryImages;
  std::unordered_set<std::string> kept, keptBefore;
  SDL_Texture* placeholder = nullptr;
  uint64_t frame = 0;
  std::function<void(SDL_Texture*)> onUnload;
};

// True when a content-relative name stays inside the content folder (no "..", not absolute).
bool IsSafeContentName(const std::string& name);

}  // namespace backend
