#pragma once
// Textures of content images (PNG, SVG) and of pictures registered from memory, loaded on
// first use (in the frame's own pixel format, so drawing needs no conversion) and dropped
// again when unused for a while. A file that cannot be read is logged
// once and marked broken; the renderer then draws its placeholder in its place.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace backend {

struct ImageEntry {
  SDL_Texture* texture = nullptr;     // null while unloaded or broken
  SDL_Texture* silhouette = nullptr;  // white copy with the image's alpha (for mask shapes)
  int w = 0, h = 0;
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

  // Call at the start of every frame; stamps uses and evicts textures unused for long.
  void BeginFrame(uint64_t frame);
  // The image's entry, loaded now if needed (check `broken`).
  ImageEntry& Get(const std::string& name);
  // The white silhouette of an image, made on first request; null when broken.
  SDL_Texture* Silhouette(const std::string& name);
  // A magenta/black checker tile drawn (tiled, one texel per design pixel) over broken images.
  SDL_Texture* Placeholder();
  static constexpr int kPlaceholderTile = 20;
  // Loads the reduced data-folder pictures (thumbnails, engine/data_image.h) among `names`
  // that are not loaded yet, several at once on worker threads, so a frame that first shows
  // many of them waits for about one decode instead of all in turn.
  void Preload(const std::vector<std::string>& names);
  // Decodes bytes and registers them under `name` (replacing an earlier picture).
  bool AddFromMemory(const std::string& name, const std::vector<unsigned char>& bytes);

 private:
  SDL_Surface* LoadSurface(const std::string& name, std::string& error);
  // Makes e's texture from s (freed here), or marks e broken with one log line.
  ImageEntry& Finish(ImageEntry& e, const std::string& name, SDL_Surface* s, std::string error);
  void Unload(ImageEntry& e);

  SDL_Renderer* renderer;
  std::unordered_map<std::string, ImageEntry> entries;
  std::unordered_map<std::string, std::vector<unsigned char>> memoryImages;
  SDL_Texture* placeholder = nullptr;
  uint64_t frame = 0;
};

// True when a content-relative name stays inside the content folder (no "..", not absolute).
bool IsSafeContentName(const std::string& name);

}  // namespace backend
