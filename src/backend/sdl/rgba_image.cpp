/*
 * Moves pixels between RgbaImage and short-lived SDL surfaces, with SDL_image reading and writing
 * the files. Both directions use RGBA32, whose bytes lie in memory as r, g, b, a on either byte
 * order, so channels are copied by index. Saving and encoding share ToSurface, and the caller
 * frees the surface it returns.
 */
#include "backend/sdl/rgba_image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace backend {
namespace {
SDL_Surface* ToSurface(const RgbaImage& image) {
  // An empty image gives null, so saving it returns false and encoding it returns no bytes.
  if (image.w <= 0 || image.h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.w, image.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < image.h; ++y) {
    // Rows are stepped by pitch, which may be larger than w * 4.
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < image.w; ++x) {
      Rgba p = image.At(x, y);
      row[x * 4 + 0] = p.r;
      row[x * 4 + 1] = p.g;
      row[x * 4 + 2] = p.b;
      row[x * 4 + 3] = p.a;
    }
  }
  return s;
}
}  // namespace

std::optional<RgbaImage> LoadRgbaImage(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  RgbaImage img(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      img.At(x, y) = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
  }
  SDL_FreeSurface(s);
  return img;
}

bool SaveRgbaPng(const RgbaImage& image, const std::string& path) {
  SDL_Surface* s = ToSurface(image);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

std::vector<unsigned char> EncodeRgbaPng(const RgbaImage& image) {
  std::vector<unsigned char> out;
  SDL_Surface* s = ToSurface(image);
  if (!s) return out;
  // SDL has no growable memory stream: the buffer holds even an uncompressed PNG.
  size_t raw = static_cast<size_t>(image.w) * image.h * 4;
  // For 100x50 this is 20000 + 2500 + 50 + 4096 = 26646 bytes.
  std::vector<unsigned char> buffer(raw + raw / 8 + static_cast<size_t>(image.h) + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 keeps the stream open after saving, so its position can still be read as the PNG's
  // length.
  if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
    Sint64 size = SDL_RWtell(rw);
    if (size > 0) out.assign(buffer.begin(), buffer.begin() + size);
  }
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace backend
