// Pictures in the data folder drawn by "data:" names: what a name resolves to, and that the
// renderer draws the file, a reduced copy when asked, and a rewritten file under a new name.
#include <gtest/gtest.h>

#include "engine/data_image.h"
#include "engine/log.h"
#include "screens_fixture.h"

#ifdef DRESSUP_HAVE_SDL
#include "backend/sdl/offscreen_renderer.h"
#endif

namespace {
namespace fs = std::filesystem;

// The data folder is one setting for the whole process, so the destructor clears it even when a
// failed ASSERT leaves a test early. Declare the guard after the TempDir it points at: destruction
// runs in reverse, so the setting goes before the folder does.
struct FolderGuard {
  explicit FolderGuard(const fs::path& p) { engine::SetDataImageFolder(p); }
  ~FolderGuard() { engine::SetDataImageFolder({}); }
};

// Nothing creates "/data/dir", so these cases show that a name resolves by its text alone, whether
// or not the file exists.
TEST(DataImage, NamesResolveToOneFileAtTheTopOfTheFolder) {
  FolderGuard folder("/data/dir");
  struct Case {
    std::string name;
    bool resolves;
    std::string path;
    int maxSide;
  };
  // A name needs a "#", though the tag after it may be empty. An "@" size that is zero, not a
  // number or too large does not refuse the name; it gives maxSide 0, the same as no size. The
  // name with a NUL passes its length of 14, because std::string would otherwise stop at the NUL
  // and test "data:a", which fails merely for want of a tag.
  const std::vector<Case> cases = {
      {engine::DataImageName("Dressup Game Screenshot 0.png", "v1"), true, "/data/dir/Dressup Game Screenshot 0.png",
       0},
      {engine::DataImageName("été ☀ #2.png", "g3", 256), true, "/data/dir/été ☀ #2.png", 256},
      {"data:a.png#", true, "/data/dir/a.png", 0},
      {"data:a.png#t@0", true, "/data/dir/a.png", 0},
      {"data:a.png#t@x9", true, "/data/dir/a.png", 0},
      {"data:a.png#t@99999", true, "/data/dir/a.png", 0},
      {"data:a.png", false, "", 0},  // no tag
      {"data:#t", false, "", 0},
      {"data:..#t", false, "", 0},
      {"data:../prefs.json#t", false, "", 0},
      {"data:sub/a.png#t", false, "", 0},
      {"data:/etc/passwd#t", false, "", 0},
      {std::string("data:a\0b.png#t", 14), false, "", 0},
      {"art/ui/coin.png", false, "", 0},
  };
  for (const Case& c : cases) {
    auto r = engine::ResolveDataImage(c.name);
    // This must be an ASSERT: the lines below read through r, which holds nothing when a name is
    // refused.
    ASSERT_EQ(r.has_value(), c.resolves) << c.name;
    if (!r) continue;
    EXPECT_EQ(r->path, fs::path(c.path)) << c.name;
    EXPECT_EQ(r->maxSide, c.maxSide) << c.name;
  }
}

TEST(DataImage, NothingResolvesBeforeTheFolderIsSet) {
  // Cleared explicitly, so the result does not depend on which test ran before.
  engine::SetDataImageFolder({});
  EXPECT_FALSE(engine::ResolveDataImage("data:a.png#t"));
}

#ifdef DRESSUP_HAVE_SDL
// Draws the image over a 540x960 area, captures the frame to a file and reads back the pixel in
// the middle. A failed capture is recorded, but the function still returns a colour.
backend::Rgba PixelOf(engine::Renderer& r, const std::string& image, const fs::path& shot) {
  engine::DrawList list;
  engine::DrawCmd c;
  c.image = image;
  c.dst = {0, 0, 540, 960};
  // A white, opaque tint leaves the picture's own colours unchanged, so the callers can compare
  // exact values.
  c.color = {1, 1, 1, 1};
  list.cmds.push_back(c);
  r.Render(list);
  EXPECT_TRUE(r.Capture(shot.string()));
  auto img = backend::LoadRgbaImage(shot.string());
  return img ? img->At(270, 480) : backend::Rgba{};
}

TEST(DataImage, TheRendererDrawsDataPicturesFullOrReduced) {
  testsupport::TempDir dir;
  FolderGuard folder(dir.Path());
  auto renderer = backend::OffscreenRenderer::Create();
  ASSERT_TRUE(renderer);
  const fs::path file = fs::path(dir.Path()) / "Dressup Game Screenshot 0.png";
  screenstest::WritePng(file, 540, 960, {10, 200, 30, 255});
  const fs::path shot = fs::path(dir.Path()) / "shot.out";
  EXPECT_EQ(PixelOf(*renderer, engine::DataImageName(file.filename(), "a"), shot), (backend::Rgba{10, 200, 30, 255}));
  EXPECT_EQ(renderer->ImageSize(engine::DataImageName(file.filename(), "a")), (engine::Vec2{540, 960}));
  // The longer side is brought down to 96 and the other follows: 960 * 0.1 = 96 and 540 * 0.1 =
  // 54.
  EXPECT_EQ(renderer->ImageSize(engine::DataImageName(file.filename(), "a", 96)), (engine::Vec2{54, 96}));
  EXPECT_EQ(PixelOf(*renderer, engine::DataImageName(file.filename(), "a", 96), shot),
            (backend::Rgba{10, 200, 30, 255}));

  // Rewritten under the same number: a new tag shows the new picture.
  screenstest::WritePng(file, 540, 960, {250, 250, 0, 255});
  // The path is the same as before; only the tag differs, and that makes it a different image name
  // for the renderer.
  EXPECT_EQ(PixelOf(*renderer, engine::DataImageName(file.filename(), "b"), shot), (backend::Rgba{250, 250, 0, 255}));
}

TEST(DataImage, ManyThumbnailsInOneFrameAreAllDrawnAndABrokenOneIsLoggedOnce) {
  testsupport::TempDir dir;
  FolderGuard folder(dir.Path());
  auto renderer = backend::OffscreenRenderer::Create();
  ASSERT_TRUE(renderer);
  engine::DrawList list;
  // Nine strips of 60 fill the width of 540. Red is 20 * i, so a strip showing its neighbour's
  // picture fails the comparison.
  for (int i = 0; i < 9; ++i) {
    const std::string name = "shot " + std::to_string(i) + ".png";
    if (i == 4) screenstest::WriteAll(fs::path(dir.Path()) / name, "broken");
    else screenstest::WritePng(fs::path(dir.Path()) / name, 540, 960, {static_cast<uint8_t>(20 * i), 100, 200, 255});
    engine::DrawCmd c;
    c.image = engine::DataImageName(name, "t", 64);
    c.dst = {static_cast<float>(i * 60), 0, 60, 100};
    c.color = {1, 1, 1, 1};
    list.cmds.push_back(c);
  }
  engine::LogCapture logs;
  renderer->Render(list);
  // The second frame asks for the broken picture again; the single log line expected below shows
  // that the failure is not reported per frame.
  renderer->Render(list);
  const fs::path shot = fs::path(dir.Path()) / "frame.out";
  ASSERT_TRUE(renderer->Capture(shot.string()));
  auto img = backend::LoadRgbaImage(shot.string());
  ASSERT_TRUE(img);
  for (int i = 0; i < 9; ++i) {
    if (i == 4) continue;
    // Samples the middle of each strip: for i = 8 the strip runs from 480 to 540 and x is 510.
    EXPECT_EQ(img->At(i * 60 + 30, 50), (backend::Rgba{static_cast<uint8_t>(20 * i), 100, 200, 255})) << i;
  }
  EXPECT_EQ(logs.Count("cannot load image 'data:shot 4.png#t@64'"), 1);
}

TEST(DataImage, APictureOutsideTheFolderIsNeverRead) {
  testsupport::TempDir dir, other;
  FolderGuard folder(dir.Path());
  auto renderer = backend::OffscreenRenderer::Create();
  ASSERT_TRUE(renderer);
  screenstest::WritePng(fs::path(other.Path()) / "secret.png", 8, 8);
  // The name climbs out of the data folder with ".." and down into the other one; getting no size
  // shows that the picture was not loaded.
  const std::string up = "data:../" + fs::path(other.Path()).filename().string() + "/secret.png#t";
  EXPECT_FALSE(renderer->ImageSize(up).has_value());
}
#endif

}  // namespace
