/*
 * Keeps stretched copies of texture parts, so a picture drawn again at the same size needs no new
 * stretch. Get looks up a copy by texture, source rectangle and target size, and Make renders a
 * missing one. BeginFrame sets the frame number that Get stamps on entries, so it runs before that
 * frame's Get calls. Returned textures stay owned by the cache.
 */
#include "backend/sdl/stretch_cache.h"

#include <algorithm>

namespace backend {
namespace {
// Why this long: a copy is kept while its picture is on screen; one left behind by a screen
// that closed goes within a couple of seconds.
constexpr uint64_t kDropAfterFrames = 120;
}  // namespace

SDL_Texture* StretchCache::Get(SDL_Texture* t, const SDL_Rect& src, int w, int h, bool now) {
  if (!t || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
  const Key key{t, src.x, src.y, src.w, src.h, w, h};
  if (auto it = copies.find(key); it != copies.end()) {
    it->second.lastUsed = frame;
    return it->second.texture;
  }
  auto seen = asked.find(key);
  // The earlier request may be from this frame or the one before: asked in frame 10, a request in
  // frame 10 or 11 makes the copy, while one in frame 12 starts over.
  const bool again = seen != asked.end() && seen->second + 1 >= frame;
  if (!now && !again) {
    asked[key] = frame;
    return nullptr;
  }
  if (seen != asked.end()) asked.erase(seen);
  const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  // Checked before any eviction, since even an empty cache could not hold this size.
  if (size > kMaxBytes) return nullptr;
  while (bytes + size > kMaxBytes && !copies.empty()) DropOldest();
  SDL_Texture* made = Make(t, src, w, h);
  if (!made) return nullptr;
  copies[key] = {made, size, frame, frame};
  bytes += size;
  return made;
}

SDL_Texture* StretchCache::Make(SDL_Texture* t, const SDL_Rect& src, int w, int h) {
  SDL_Texture* copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  // The target and clip of the frame being drawn, put back after.
  SDL_Texture* target = SDL_GetRenderTarget(r);
  SDL_Rect clip{0, 0, 0, 0};
  const bool clipped = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(r, &clip);
  const TextureLook look = TextureLook::Of(t);
  // The picture's own pixels, stretched: no blending, no tint (those come with each copy).
  SDL_SetRenderTarget(r, copy);
  SDL_RenderSetClipRect(r, nullptr);
  TextureLook{SDL_BLENDMODE_NONE}.ApplyTo(t);
  const SDL_Rect whole{0, 0, w, h};
  const bool ok = SDL_RenderCopy(r, t, &src, &whole) == 0;
  look.ApplyTo(t);
  // The target goes back first, because the clip set next applies to the current target.
  SDL_SetRenderTarget(r, target);
  SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  return copy;
}

void StretchCache::BeginFrame(uint64_t f) {
  frame = f;
  std::erase_if(asked, [&](const auto& a) { return a.second + 1 < frame; });
  for (auto it = copies.begin(); it != copies.end();) {
    auto next = std::next(it);
    const Copy& c = it->second;
    // Made in frame 100 and last used in 130, a copy stays 30 frames more and goes in 161; one
    // used only in frame 100 goes in 102.
    const uint64_t keep = std::clamp<uint64_t>(c.lastUsed - c.made, 1, kDropAfterFrames);
    if (c.lastUsed + keep < frame) Drop(it);
    it = next;
  }
}

void StretchCache::Forget(SDL_Texture* t) {
  for (auto it = copies.begin(); it != copies.end();) {
    auto next = std::next(it);
    // Keys hold the bare pointer, so a later texture at the same address would find these copies.
    if (std::get<0>(it->first) == t) Drop(it);
    it = next;
  }
  std::erase_if(asked, [&](const auto& a) { return std::get<0>(a.first) == t; });
}

void StretchCache::Clear() {
  while (!copies.empty()) Drop(copies.begin());
  asked.clear();
}

void StretchCache::Drop(std::map<Key, Copy>::iterator it) {
  SDL_DestroyTexture(it->second.texture);
  bytes -= it->second.bytes;
  copies.erase(it);
}

void StretchCache::DropOldest() {
  auto oldest = std::min_element(copies.begin(), copies.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
  Drop(oldest);
}

}  // namespace backend
