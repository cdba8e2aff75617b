/*
 * Draws a small picture through SDL's software renderer and compares whole frames read back from
 * it, so a kept copy must match SDL's own linear stretch pixel for pixel. The fixture owns the
 * surface, renderer and picture, while each test builds its own cache on that renderer and moves
 * time on by passing rising frame numbers to BeginFrame before it calls Get. What the cache holds
 * is judged from Bytes, at four bytes a pixel.
 */
#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// Kept stretched copies of pictures: made for a size asked for in two frames running (or at
// once when asked to), giving the pixels SDL's own stretch gives, and gone when unused for a
// while (for as many frames as they were used, up to a couple of seconds) or when their
// picture goes.
#include "backend/sdl/stretch_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "backend/sdl/sdl_libraries.h"

namespace backend {
namespace {

class StretchCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libs.Ok());
    target = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    // Red grows by 50 a column and green by 100 a row, so no two pixels are alike and a shifted or
    // flipped stretch shows. The pitch is in bytes, hence the division by 4.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | (x * 50u << 16) | (y * 100u << 8) | 77u;
    picture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
  }
  // Runs even when an assertion in SetUp failed, hence the null checks. The texture goes before
  // its renderer, and the renderer before the surface it draws on.
  void TearDown() override {
    if (picture) SDL_DestroyTexture(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  std::vector<Uint32> Drawn(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& to) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, t, src, &to);
    std::vector<Uint32> px(200 * 200);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 200 * 4);
    return px;
  }
  SdlLibraries libs{SdlLibraries::Images};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;
};

TEST_F(StretchCacheTest, KeepsASizeAskedForTwiceAndDrawsItAsSdlStretchesIt) {
  StretchCache cache(renderer);
  const SDL_Rect whole{0, 0, 5, 3}, part{1, 0, 3, 3};
  uint64_t frame = 1;
  cache.BeginFrame(frame);
  EXPECT_EQ(cache.Get(picture, whole, 137, 61, false), nullptr) << "a size seen once is not kept";
  cache.BeginFrame(++frame);
  SDL_Texture* kept = cache.Get(picture, whole, 137, 61, false);
  ASSERT_NE(kept, nullptr) << "asked for again the next frame";
  EXPECT_EQ(cache.Get(picture, whole, 137, 61, false), kept);
  // The second Get in this frame added nothing: one copy of 137 x 61 pixels is 33428 bytes.
  EXPECT_EQ(cache.Bytes(), 137u * 61u * 4u);
  SDL_Texture* now = cache.Get(picture, part, 90, 140, true);
  ASSERT_NE(now, nullptr) << "made at once when asked to";
  // The same tint, alpha and blend mode go on the picture and both copies, which were made before
  // any was set.
  for (int blended = 0; blended < 2; ++blended) {
    const SDL_BlendMode mode = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    for (SDL_Texture* t : {picture, kept, now}) {
      SDL_SetTextureBlendMode(t, mode);
      SDL_SetTextureColorMod(t, 250, 200, 120);
      SDL_SetTextureAlphaMod(t, blended ? 170 : 255);
    }
    EXPECT_EQ(Drawn(kept, nullptr, {30, 40, 137, 61}), Drawn(picture, &whole, {30, 40, 137, 61}));
    EXPECT_EQ(Drawn(now, nullptr, {7, 9, 90, 140}), Drawn(picture, &part, {7, 9, 90, 140}));
  }
}

TEST_F(StretchCacheTest, CopiesGoWhenUnusedOrWithTheirPicture) {
  StretchCache cache(renderer);
  const SDL_Rect whole{0, 0, 5, 3};
  uint64_t frame = 1;
  cache.BeginFrame(frame);
  ASSERT_TRUE(cache.Get(picture, whole, 50, 30, true));
  ASSERT_TRUE(cache.Get(picture, whole, 60, 30, true));
  for (int i = 0; i < 200; ++i) {
    cache.BeginFrame(++frame);
    cache.Get(picture, whole, 60, 30, false);
  }
  EXPECT_EQ(cache.Bytes(), 60u * 30u * 4u) << "the one still drawn stays";
  ASSERT_TRUE(cache.Get(picture, whole, 70, 30, true));  // a tweened size, made at once
  // The 70 x 30 copy was used in frame 201 only, so it outlives frame 202 at most and is gone once
  // frame 203 begins.
  cache.BeginFrame(++frame);
  cache.Get(picture, whole, 60, 30, false);
  cache.BeginFrame(++frame);
  EXPECT_EQ(cache.Bytes(), 60u * 30u * 4u) << "a size used in one frame goes soon after";
  cache.Forget(picture);
  EXPECT_EQ(cache.Bytes(), 0u);
  // This size was also asked for in the frame before, so null here shows that Forget drops the
  // record of requests along with the copies.
  EXPECT_EQ(cache.Get(picture, whole, 60, 30, false), nullptr) << "made anew, after two frames";
}

}  // namespace
}  // namespace backend
#endif
