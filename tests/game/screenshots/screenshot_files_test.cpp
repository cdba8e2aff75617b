// The screenshot files: names, the folder listing, the whole-PNG check and the capture that
// never leaves a half-written file under a screenshot's name.
#include <gtest/gtest.h>

#include "backend/sdl/offscreen_renderer.h"
#include "engine/log.h"
#include "game/screenshots/screenshot_files.h"
#include "screens_fixture.h"
#include "support/permission_run.h"

namespace {
using game::ScreenshotFiles;
using screenstest::ReadAll;
using screenstest::WriteAll;
using screenstest::WritePng;
namespace fs = std::filesystem;

// Checks how screenshot files are named, listed, validated and captured, using real files in
// temporary folders. The listing test goes by name and kind alone, while the check test takes one
// valid PNG, damages a copy per case and looks for the matching reason. The capture tests draw a
// frame offscreen, write it under a screenshot name and then inspect both the target and the rest
// of its folder, so a leftover temporary file shows up too. Those that need a renderer are built
// only with DRESSUP_HAVE_SDL.
TEST(ScreenshotFiles, NamesCarryTheNumberWithoutLeadingZeros) {
  EXPECT_EQ(ScreenshotFiles::FileName(0), "Dressup Game Screenshot 0.png");
  EXPECT_EQ(ScreenshotFiles::FileName(12), "Dressup Game Screenshot 12.png");
  EXPECT_EQ(ScreenshotFiles::FileName(-1), "Dressup Game Screenshot -1.png");
}

TEST(ScreenshotFiles, ListingTakesTopLevelPngFilesOnly) {
  testsupport::TempDir dir;
  const fs::path d = dir.Path();
  // One byte of content is enough here: the listing must accept these by name, without opening
  // them as pictures. The accented name checks that UTF-8 comes through unchanged.
  for (const char* name : {"Dressup Game Screenshot 0.png", "été ☀ #1.png", "odd.png"}) WriteAll(d / name, "x");
  WriteAll(d / "notes.txt", "x");
  WriteAll(d / "upper.PNG", "x");
  WriteAll(d / "almost.png.part", "x");
  fs::create_directories(d / "sub");
  WriteAll(d / "sub" / "inner.png", "x");
  // A folder whose name ends in .png must be left out, so the extension alone does not decide.
  fs::create_directories(d / "folder.png");
  std::vector<std::string> names = ScreenshotFiles::ListPngs(d);
  // Directory order is unspecified, so sort before comparing. The order is by bytes: the accented
  // name starts with 0xC3 and therefore comes after "odd.png".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Dressup Game Screenshot 0.png", "odd.png", "été ☀ #1.png"}));
}

TEST(ScreenshotFiles, AMissingFolderListsNothingAndSaysWhy) {
  std::string error;
  EXPECT_TRUE(ScreenshotFiles::ListPngs("/nonexistent/dressup-test-folder", &error).empty());
  EXPECT_FALSE(error.empty());
}

// A valid PNG with its bytes changed by `damage`.
struct Damage {
  const char* what;
  // Gets its own copy of the good bytes, so damage from one case does not carry over into the
  // next.
  std::function<std::string(std::string)> change;
  const char* why;  // part of the reason given
};

TEST(ScreenshotFiles, OnlyWholePngPicturesPassTheCheck) {
  testsupport::TempDir dir;
  const fs::path good = fs::path(dir.Path()) / "good.png";
  WritePng(good, 30, 50);
  const std::string bytes = ReadAll(good);
  engine::Vec2 size;
  std::string why;
  ASSERT_TRUE(ScreenshotFiles::CheckPng(good, &size, &why)) << why;
  EXPECT_EQ(size.x, 30);
  EXPECT_EQ(size.y, 50);

  // Writes v in big-endian order, as PNG stores its numbers: 100000 becomes the bytes 00 01 86 A0.
  auto setU32 = [](std::string s, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xff);
    return s;
  };
  // The range check also covers an offset such as s.size() - 20 on a shorter string: the unsigned
  // subtraction wraps to a huge value and nothing is changed.
  auto flip = [](std::string s, size_t at, unsigned char mask) {
    if (at < s.size()) s[at] = static_cast<char>(s[at] ^ mask);
    return s;
  };
  // The offsets follow the PNG layout: 8 signature bytes, a 4-byte length, the type at 12, width
  // at 16, height at 20 and the header checksum at 29. The end chunk takes the last 12 bytes. The
  // size cases leave the checksum stale yet expect "unsupported size", so CheckPng has to report a
  // bad size ahead of a bad checksum.
  const std::vector<Damage> cases = {
      {"empty", [](std::string) { return std::string(); }, "not a PNG"},
      {"text", [](std::string) { return std::string("hello, this is not a picture at all"); }, "not a PNG"},
      {"cut in half", [](std::string s) { return s.substr(0, s.size() / 2); }, "cut short"},
      {"no end chunk", [](std::string s) { return s.substr(0, s.size() - 12); }, "cut short"},
      {"one byte flipped in the data", [&](std::string s) { return flip(s, s.size() - 20, 0x40); }, "damaged"},
      {"header checksum wrong", [&](std::string s) { return flip(s, 29, 0x01); }, "damaged IHDR"},
      {"zero width", [&](std::string s) { return setU32(s, 16, 0); }, "unsupported size"},
      {"huge height", [&](std::string s) { return setU32(s, 20, 100000); }, "unsupported size"},
      {"no header first", [&](std::string s) { return flip(s, 12, 'I' ^ 'X'); }, "no picture header"},
  };
  for (const Damage& c : cases) {
    const fs::path bad = fs::path(dir.Path()) / "bad.png";
    WriteAll(bad, c.change(bytes));
    // Cleared each round, so a reason left by the previous case cannot satisfy the search below.
    why.clear();
    EXPECT_FALSE(ScreenshotFiles::CheckPng(bad, nullptr, &why)) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
  EXPECT_FALSE(ScreenshotFiles::CheckPng(fs::path(dir.Path()) / "missing.png", nullptr, &why));
  EXPECT_FALSE(ScreenshotFiles::CheckPng(dir.Path(), nullptr, &why));  // a folder
}

#ifdef DRESSUP_HAVE_SDL
// Despite the name, only the upper half stays red: the fill covers y 480 to 960 of the 540 x 960
// frame in blue.
engine::DrawList RedFrame() {
  engine::DrawList list;
  list.clear = {1, 0, 0, 1};
  engine::DrawCmd fill;
  fill.kind = engine::DrawCmd::Kind::Fill;
  fill.dst = {0, 480, 540, 480};
  fill.color = {0, 0, 1, 1};
  list.cmds.push_back(fill);
  return list;
}

TEST(ScreenshotCapture, TheFrameIsDrawnAndWrittenAsAPng) {
  auto renderer = backend::OffscreenRenderer::Create();
  ASSERT_TRUE(renderer);
  testsupport::TempDir dir;
  const fs::path target = fs::path(dir.Path()) / ScreenshotFiles::FileName(0);
  std::string why;
  ASSERT_TRUE(ScreenshotFiles::CaptureFrame(renderer.get(), RedFrame(), target, &why)) << why;
  auto img = backend::LoadRgbaImage(target.string());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->w, 540);
  EXPECT_EQ(img->h, 960);
  // One sample from each half: a picture saved upside down would swap the two colours and fail.
  EXPECT_EQ(img->At(270, 100), (backend::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(img->At(270, 900), (backend::Rgba{0, 0, 255, 255}));
  // Nothing but the screenshot is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ScreenshotCapture, AFullDiskLeavesTheOldFileAndNoTemporary) {
  auto renderer = backend::OffscreenRenderer::Create();
  ASSERT_TRUE(renderer);
  testsupport::TempDir dir;
  const fs::path target = fs::path(dir.Path()) / ScreenshotFiles::FileName(3);
  WritePng(target, 5, 5);
  // Taken before the limit applies, to prove later that the failed capture left the old picture
  // byte for byte.
  const std::string before = ReadAll(target);
  engine::LogCapture logs;
  std::string why;
  {
    // The inner block ends the limit before the checks that follow, so they run under the normal
    // file size limit again.
    screenstest::DiskLimit full(64);  // the capture's bytes do not fit
    EXPECT_FALSE(ScreenshotFiles::CaptureFrame(renderer.get(), RedFrame(), target, &why));
  }
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(ReadAll(target), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ScreenshotCapture, AFolderThatCannotBeWrittenGivesNoFile) {
  if (testsupport::RerunWherePermissionsBind()) return;
  auto renderer = backend::OffscreenRenderer::Create();
  ASSERT_TRUE(renderer);
  testsupport::TempDir dir;
  // The "folder" is a plain file: nothing can be created below it, whoever runs the test.
  const fs::path notFolder = fs::path(dir.Path()) / "plain";
  WriteAll(notFolder, "x");
  std::string why;
  EXPECT_FALSE(
      ScreenshotFiles::CaptureFrame(renderer.get(), RedFrame(), notFolder / ScreenshotFiles::FileName(0), &why));
  const fs::path ro = fs::path(dir.Path()) / "ro";
  fs::create_directories(ro);
  // Created after the folder exists and destroyed before dir, so the folder is writable again by
  // the time dir goes. Read and enter rights remain, which lets is_empty look inside.
  screenstest::ReadOnly guard(ro);
  EXPECT_FALSE(ScreenshotFiles::CaptureFrame(renderer.get(), RedFrame(), ro / ScreenshotFiles::FileName(0), &why));
  EXPECT_TRUE(fs::is_empty(ro));
}
#endif

// Stays outside the SDL block, so the null renderer case is also covered in builds without SDL.
TEST(ScreenshotCapture, WithoutARendererNothingIsWritten) {
  testsupport::TempDir dir;
  std::string why;
  EXPECT_FALSE(ScreenshotFiles::CaptureFrame(nullptr, {}, fs::path(dir.Path()) / "x.png", &why));
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

}  // namespace
