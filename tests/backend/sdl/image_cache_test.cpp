#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// Pictures decoded ahead on worker threads: the same pixels as ones loaded on first use, kept
// while their scene lasts, and freed cleanly whatever state they are in.
#include "backend/sdl/image_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/sdl/sdl_libraries.h"
#include "content_fixture.h"
#include "engine/data_image.h"

namespace backend {
namespace {

class ImageCacheTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    ASSERT_TRUE(libs.Ok());
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    for (int i = 0; i < kPictures; ++i) {
      // Distinct sizes and colours; the odd ones half transparent.
      RgbaImage img(8 + i, 4 + 2 * i, {static_cast<uint8_t>(20 * i), 90, 200, static_cast<uint8_t>(i % 2 ? 128 : 255)});
      WritePng(Name(i), img);
    }
    WriteBytes("art/broken.png", "not a picture");
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    ContentFixture::TearDown();
  }
  static std::string Name(int i) { return "art/p" + std::to_string(i) + ".png"; }
  std::vector<std::string> AllNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i) names.push_back(Name(i));
    names.push_back("art/broken.png");
    names.push_back("art/missing.png");
    return names;
  }
  // The texture's pixels, drawn unblended onto the renderer's surface.
  std::vector<Uint32> Pixels(const ImageEntry& e) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
    SDL_Rect r{0, 0, e.w, e.h};
    SDL_RenderCopy(renderer, e.texture, nullptr, &r);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    std::vector<Uint32> px;
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) px.push_back(static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x]);
    return px;
  }
  // Runs frames until no prefetched picture is waiting (the workers' pace is not timed).
  static void Settle(ImageCache& cache, uint64_t& frame) {
    for (int i = 0; i < 10000 && cache.Pending() > 0; ++i) {
      cache.BeginFrame(++frame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(cache.Pending(), 0u);
  }

  static constexpr int kPictures = 12;
  SdlLibraries libs{SdlLibraries::Images};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(ImageCacheTest, PrefetchedPicturesEqualPicturesLoadedOnFirstUse) {
  // Taken while the workers are still at it (some decoded here, some waited for), and taken
  // after they finished and were uploaded between frames.
  for (bool settle : {false, true}) {
    ImageCache ahead(renderer), plain(renderer);
    ahead.Prefetch(AllNames());
    uint64_t frame = 0;
    if (settle) Settle(ahead, frame);
    std::vector<std::string> names = AllNames();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      ImageEntry& a = ahead.Get(*it);
      ImageEntry& b = plain.Get(*it);
      EXPECT_EQ(a.broken, b.broken) << *it;
      EXPECT_EQ(a.opaque, b.opaque) << *it;
      EXPECT_EQ(a.w, b.w) << *it;
      EXPECT_EQ(a.h, b.h) << *it;
      if (!a.broken) {
        EXPECT_EQ(Pixels(a), Pixels(b)) << *it;
      }
    }
    EXPECT_TRUE(ahead.Get("art/broken.png").broken);
    EXPECT_EQ(ahead.Pending(), 0u);
  }
}

TEST_F(ImageCacheTest, UploadsFinishedPicturesBetweenFramesSoTheFileIsNotReadAgain) {
  ImageCache cache(renderer);
  cache.Prefetch({Name(1), Name(2)});
  uint64_t frame = 0;
  Settle(cache, frame);
  std::filesystem::remove(root / Name(1));
  std::filesystem::remove(root / Name(2));
  EXPECT_FALSE(cache.Get(Name(1)).broken);
  EXPECT_FALSE(cache.Get(Name(2)).broken);
  EXPECT_TRUE(cache.Get(Name(3)).texture) << "not prefetched: read on first use";
}

TEST_F(ImageCacheTest, KeptPicturesOutlastTheEvictionOfUnusedOnes) {
  ImageCache cache(renderer);
  cache.BeginFrame(1);
  ImageEntry& scene1 = cache.Get(Name(1));
  ImageEntry& scene2 = cache.Get(Name(2));
  ImageEntry& loose = cache.Get(Name(3));
  cache.KeepLoaded({Name(1)});
  cache.KeepLoaded({Name(2)});
  cache.BeginFrame(2400);  // long after their last use
  EXPECT_TRUE(scene1.texture) << "kept by the call before the last";
  EXPECT_TRUE(scene2.texture) << "kept by the last call";
  EXPECT_FALSE(loose.texture) << "unused and not kept";
  cache.KeepLoaded({});
  cache.BeginFrame(4800);
  EXPECT_FALSE(scene1.texture);
  EXPECT_TRUE(scene2.texture);
  EXPECT_FALSE(cache.Get(Name(3)).broken) << "an evicted picture loads again";
}

// A gallery scrolled through thousands of photos keeps only those on screen and about to be:
// pictures of the data folder go a couple of seconds after they were last drawn or asked for
// ahead (those asked for ahead and not loaded yet are decoded), content pictures stay.
TEST_F(ImageCacheTest, DataFolderPicturesGoSoonAfterTheirLastUseWhileContentPicturesStay) {
  engine::SetDataImageFolder(root / "art");
  std::vector<std::string> shots;
  for (int i = 0; i < 3; ++i) shots.push_back(engine::DataImageName("p" + std::to_string(i) + ".png", "t", 8));
  ImageCache cache(renderer);
  uint64_t frame = 0;
  cache.BeginFrame(++frame);
  ASSERT_TRUE(cache.Get(shots[0]).texture);
  ASSERT_TRUE(cache.Get(shots[1]).texture);
  ASSERT_TRUE(cache.Get(Name(5)).texture);
  cache.KeepAhead({shots[2]});  // not loaded yet: decoded ahead
  Settle(cache, frame);
  EXPECT_EQ(cache.Loaded(), 4u);
  // Shot 1 stays ahead of a scroll view; shot 0 and the content picture are used no more.
  for (int i = 0; i < 200; ++i) {
    cache.BeginFrame(++frame);
    cache.KeepAhead({shots[1]});
  }
  EXPECT_EQ(cache.Loaded(), 2u) << "shot 1 and the content picture";
  EXPECT_TRUE(cache.GetIfReady(shots[1]) && cache.GetIfReady(shots[1])->texture);
  EXPECT_TRUE(cache.Get(Name(5)).texture);
  EXPECT_TRUE(cache.Get(shots[0]).texture) << "a picture that went loads again";
  engine::SetDataImageFolder({});
}

TEST_F(ImageCacheTest, PicturesStillDecodingAreNotWaitedForWhenAskedIfReady) {
  ImageCache cache(renderer);
  cache.Prefetch({Name(4)});
  uint64_t frame = 0;
  ImageEntry* e = nullptr;
  for (int i = 0; i < 10000 && !e; ++i) {
    e = cache.GetIfReady(Name(4));  // null while a worker decodes it
    if (!e) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->texture);
  EXPECT_EQ(e->w, 12);
  ASSERT_TRUE(cache.GetIfReady("art/missing.png")) << "a picture nobody decodes loads at once";
  EXPECT_TRUE(cache.GetIfReady("art/missing.png")->broken);
  cache.BeginFrame(++frame);
}

TEST_F(ImageCacheTest, GoingAwayWhileWorkersDecodeLeavesNothingBehind) {
  for (int round = 0; round < 3; ++round) {
    ImageCache cache(renderer);
    cache.Prefetch(AllNames());
    if (round == 1) cache.Get(Name(0));
    if (round == 2) cache.AddFromMemory(Name(5), EncodeRgbaPng(RgbaImage(3, 3, {1, 2, 3, 255})));
  }  // leaks and races show under the sanitizers
  ImageCache cache(renderer);
  cache.Prefetch({Name(6)});
  ASSERT_TRUE(cache.AddFromMemory(Name(6), EncodeRgbaPng(RgbaImage(3, 3, {1, 2, 3, 255}))));
  uint64_t frame = 0;
  Settle(cache, frame);
  EXPECT_EQ(cache.Get(Name(6)).w, 3) << "the registered picture wins over the file asked for before";
}

}  // namespace
}  // namespace backend
#endif
