#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// A picture expected to be drawn small holds only the sizes that needs; a drawing that asks
// for a larger size gets it (at once in a capture, or in a window when the size held would be
// enlarged beyond 1.25 times; otherwise the size held is drawn until the larger one is made on
// a worker), and sizes finer than expected go again once undrawn for a while.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/sdl/image_cache.h"
#include "backend/sdl/sdl_libraries.h"
#include "content_fixture.h"

namespace backend {
namespace {

constexpr int kW = 256, kH = 128;  // levels 256, 128, 64, 32 wide

class ImageSizes : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    ASSERT_TRUE(libs.Ok());
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    WritePng("art/big.png", RgbaImage(kW, kH, {200, 90, 170, 255}));
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    ContentFixture::TearDown();
  }
  // A cache that expects art/big.png drawn at `scale` design pixels per pixel, with it loaded.
  std::unique_ptr<ImageCache> Cache(float scale, bool wait) {
    auto cache = std::make_unique<ImageCache>(renderer);
    cache->SetWaitForSizes(wait);
    cache->ExpectScales({{"art/big.png", scale}});
    EXPECT_TRUE(cache->Get("art/big.png").Loaded());
    return cache;
  }
  // Draws the picture `wide` frame pixels wide; the level drawn from, and whether it was smaller
  // than asked.
  static int Draw(ImageCache& cache, float wide, bool& smaller) {
    ImageEntry& e = cache.Get("art/big.png");
    const engine::DrawCmd cmd;
    const SDL_FRect d{0, 0, wide, wide * kH / kW};
    int tw = 0, th = 0;
    smaller = false;
    SDL_Texture* t = cache.Texture(e, "art/big.png", e.LevelFor(d, cmd, 1), wide / kW, tw, th, smaller);
    EXPECT_TRUE(t);
    return kW / tw == 8 ? 3 : kW / tw == 4 ? 2 : kW / tw == 2 ? 1 : 0;
  }
  void Frames(ImageCache& cache, int n) {
    for (int i = 0; i < n; ++i) {
      cache.BeginFrame(++frame);
      if (cache.Pending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  SdlLibraries libs{SdlLibraries::Images};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  uint64_t frame = 0;
};

size_t Level(int k) { return static_cast<size_t>(kW >> k) * (kH >> k) * 4; }

TEST_F(ImageSizes, APictureExpectedSmallHoldsOnlyTheSizesThatNeeds) {
  struct Case {
    float scale;
    size_t bytes;
  };
  const Case cases[] = {{1, Level(0) + Level(1) + Level(2) + Level(3)},
                        {0.5f, Level(1) + Level(2) + Level(3)},
                        {0.2f, Level(2) + Level(3)},
                        {0.01f, Level(3)}};
  for (const Case& c : cases) EXPECT_EQ(Cache(c.scale, true)->TextureBytes(), c.bytes) << c.scale;
  ImageCache plain(renderer);
  plain.Get("art/big.png");
  EXPECT_EQ(plain.TextureBytes(), Level(0) + Level(1) + Level(2) + Level(3)) << "a picture nobody said how large";
}

TEST_F(ImageSizes, ACaptureGetsTheSizeItAsksForAtOnce) {
  auto cache = Cache(0.2f, true);
  bool smaller = true;
  EXPECT_EQ(Draw(*cache, 200, smaller), 0);
  EXPECT_FALSE(smaller);
  EXPECT_EQ(cache->TextureBytes(), Level(0) + Level(1) + Level(2) + Level(3));
}

TEST_F(ImageSizes, AWindowDrawsTheSizeHeldWhileTheLargerIsMadeUnlessItWouldShowBlurred) {
  {
    auto cache = Cache(0.2f, false);  // levels 2 and 3 held
    bool smaller = false;
    EXPECT_EQ(Draw(*cache, 70, smaller), 2) << "70 wide from the 64-wide level: enlarged 1.09 times";
    EXPECT_TRUE(smaller);
    Frames(*cache, 200);
    EXPECT_EQ(Draw(*cache, 70, smaller), 1) << "made on a worker meanwhile";
    EXPECT_FALSE(smaller);
  }
  auto cache = Cache(0.2f, false);
  bool smaller = true;
  EXPECT_EQ(Draw(*cache, 120, smaller), 1) << "the 64-wide level would be enlarged 1.9 times: made at once";
  EXPECT_FALSE(smaller);
}

TEST_F(ImageSizes, SizesFinerThanExpectedGoOnceUndrawnForAWhileAndExpectedOnesStay) {
  auto cache = Cache(0.2f, true);
  bool smaller = false;
  Draw(*cache, 256, smaller);  // the close-up: every size
  ASSERT_EQ(cache->TextureBytes(), Level(0) + Level(1) + Level(2) + Level(3));
  for (int i = 0; i < 5 * 60; ++i) {  // five seconds drawn small again: all kept
    Draw(*cache, 60, smaller);
    Frames(*cache, 1);
  }
  EXPECT_EQ(cache->TextureBytes(), Level(0) + Level(1) + Level(2) + Level(3));
  for (int i = 0; i < 10 * 60; ++i) {
    Draw(*cache, 60, smaller);
    Frames(*cache, 1);
  }
  EXPECT_EQ(cache->TextureBytes(), Level(2) + Level(3)) << "ten seconds more: the sizes finer than expected are gone";
  EXPECT_EQ(Draw(*cache, 256, smaller), 0) << "and come back when asked for";
  cache->ExpectScales({{"art/big.png", 1}});
  for (int i = 0; i < 20 * 60; ++i) {
    Draw(*cache, 60, smaller);
    Frames(*cache, 1);
  }
  EXPECT_EQ(cache->TextureBytes(), Level(0) + Level(1) + Level(2) + Level(3)) << "expected at its own size now";
}

}  // namespace
}  // namespace backend
#endif
