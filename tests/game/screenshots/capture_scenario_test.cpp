// The screenshot flow of a real match through the game binary: capture into file 0 without
// the result controls, delete, save into the album, share by the count of PNG files, and
// captures that fail or vanish.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "game/screenshots/screenshot_files.h"
#include "screens_fixture.h"

namespace {
namespace fs = std::filesystem;
using game::ScreenshotFiles;
using testsupport::RunScenario;
using testsupport::TempDir;

const std::string kToResult = testsupport::kCityMatchToResult;
const std::string kCapture = testsupport::kCaptureIntoViewer;

fs::path Shot(const std::string& dir, int n) { return fs::path(dir) / ScreenshotFiles::FileName(n); }

// Mean difference per channel of two pictures over a rectangle.
double Difference(const backend::RgbaImage& a, const backend::RgbaImage& b, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      auto p = a.At(x, y), q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return sum / (3.0 * n);
}

TEST(CaptureScenario, TheFirstCaptureIsFileZeroAPngOfTheSceneWithoutTheResultControls) {
  TempDir dir, work;
  const std::string before = work.Path() + "/before.png";
  auto r = RunScenario(kToResult + "shot " + before + R"(
tap CaptureScreenshot
expect-inactive Canvas/completePanel
expect-inactive Canvas/finalizePanel
expect-inactive Canvas/mainControlsPanel
wait-active Canvas/capturingPanel 2
expect-inactive Canvas/capturedImageHolder
wait-active Canvas/capturedImageHolder 3
expect-inactive Canvas/capturingPanel
expect-inactive CaptureScreenshot
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  engine::Vec2 size;
  std::string why;
  ASSERT_TRUE(ScreenshotFiles::CheckPng(Shot(dir.Path(), 0), &size, &why)) << why;
  EXPECT_EQ(size.x, 540);
  EXPECT_EQ(size.y, 960);
  EXPECT_FALSE(r.dump["prefs"].contains("ScreenshotIndex"));
  auto shot = backend::LoadRgbaImage(Shot(dir.Path(), 0).string());
  auto screen = backend::LoadRgbaImage(before);
  ASSERT_TRUE(shot && screen);
  // The stage under the result screen is in the capture; the result header is not.
  EXPECT_LT(Difference(*shot, *screen, 0, 890, 540, 955), 8);
  EXPECT_GT(Difference(*shot, *screen, 20, 20, 520, 130), 30);
}

TEST(CaptureScenario, AnAdOverlayOnScreenIsNotPartOfTheCapture) {
  TempDir dir;
  // The ads fill: the banner is on screen at the capture, over the stage's lower edge. The
  // result's interstitial is closed first, as the player must before pressing anything.
  std::string script = kToResult;
  script.replace(script.find("ads * * fill off"), 16, "ads * * duration 60");
  TempDir work;
  const std::string screen = work.Path() + "/screen.png";
  auto r = RunScenario(script + "wait-ad\ntap-ad close\nwait 0.3\nshot " + screen + "\n" + kCapture, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_FALSE(r.dump["ads"]["banners"].empty());
  auto shot = backend::LoadRgbaImage(Shot(dir.Path(), 0).string());
  ASSERT_TRUE(shot);
  auto seen = backend::LoadRgbaImage(screen);
  ASSERT_TRUE(seen);
  // The screen shows the banner along the bottom; the capture shows the stage there.
  EXPECT_GT(Difference(*shot, *seen, 0, 890, 540, 955), 30);
}

TEST(CaptureScenario, DeletingTheCaptureRemovesItAndTheNextMatchReusesItsNumber) {
  TempDir dir;
  auto r = RunScenario(kToResult + kCapture + R"(
tap DeleteScreenshot
expect-inactive Canvas/capturedImageHolder
expect-active Canvas/completePanel
tap RestartGame
wait-active Canvas/finalizePanel 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
)" + kCapture,
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(Shot(dir.Path(), 0)));
  EXPECT_EQ(ScreenshotFiles::ListPngs(dir.Path()).size(), 1u);
  EXPECT_FALSE(r.dump["prefs"].contains("ScreenshotIndex"));  // a delete does not advance it
}

TEST(CaptureScenario, SavingKeepsTheFileCopiesItIntoTheAlbumAndAdvancesTheNumber) {
  TempDir dir, pictures;
  const std::vector<std::string> set = {"--set", "picturesDir=" + pictures.Path()};
  auto r = RunScenario(kToResult + kCapture + R"(
tap SaveScreenshot
expect-inactive Canvas/capturedImageHolder
expect-active Canvas/finalizePanel
expect-pref ScreenshotIndex 1
wait 1
)",
                       dir.Path(), 1, set);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const fs::path album = fs::path(pictures.Path()) / "Lumivelle";
  ASSERT_TRUE(fs::exists(Shot(dir.Path(), 0)));
  ASSERT_TRUE(fs::exists(album / "My Art.png")) << r.output;
  EXPECT_EQ(screenstest::ReadAll(album / "My Art.png"), screenstest::ReadAll(Shot(dir.Path(), 0)));

  // The next match captures number 1; its save never overwrites the first copy.
  auto again = RunScenario(kToResult + kCapture + "tap SaveScreenshot\nexpect-pref ScreenshotIndex 2\nwait 1\n",
                           dir.Path(), 2, set);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(fs::exists(Shot(dir.Path(), 0)));
  EXPECT_TRUE(fs::exists(Shot(dir.Path(), 1)));
  EXPECT_TRUE(fs::exists(album / "My Art (2).png"));
  EXPECT_EQ(screenstest::ReadAll(album / "My Art.png"), screenstest::ReadAll(Shot(dir.Path(), 0)));
}

// The photos are the truth about which numbers are taken: a store that starts over (a damaged
// prefs.json, a newer build's) must not make the next capture replace "Screenshot 0", and a
// capture left unsaved keeps its file when the next one is taken.
TEST(CaptureScenario, ACaptureNeverReplacesAPhotoAlreadyInTheFolder) {
  TempDir dir;
  const backend::Rgba colours[] = {{250, 0, 0, 255}, {0, 250, 0, 255}, {0, 0, 250, 255}};
  std::vector<std::string> before;
  for (int n = 0; n < 3; ++n) {
    screenstest::WritePng(Shot(dir.Path(), n), 9 + n, 16, colours[n]);
    before.push_back(screenstest::ReadAll(Shot(dir.Path(), n)));
  }
  screenstest::WriteAll(fs::path(dir.Path()) / "prefs.json", "{ cut off by a newer build");
  auto r = RunScenario(kToResult + kCapture + R"(expect-pref ScreenshotIndex 3
tap SaveScreenshot
expect-pref ScreenshotIndex 4
load City
wait-scene City 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
)" + kCapture + R"(expect-pref ScreenshotIndex 4
load Menu
wait-scene Menu 5
load City
wait-scene City 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
)" + kCapture + "expect-pref ScreenshotIndex 5\n",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (int n = 0; n < 3; ++n) EXPECT_EQ(screenstest::ReadAll(Shot(dir.Path(), n)), before[n]) << n;
  for (int n = 3; n <= 5; ++n) {
    engine::Vec2 size;
    std::string why;
    EXPECT_TRUE(ScreenshotFiles::CheckPng(Shot(dir.Path(), n), &size, &why)) << n << ": " << why;
    EXPECT_EQ(size.x, 540) << n;
  }
  EXPECT_EQ(ScreenshotFiles::ListPngs(dir.Path()).size(), 6u);
}

// At the largest number a save stays there instead of wrapping to a negative one; with that
// number's photo kept, the next capture says that no number is free and brings the result back.
TEST(CaptureScenario, TheLargestPhotoNumberIsKeptAndThenRefusesFurtherCaptures) {
  TempDir dir;
  auto r = RunScenario("pref-set ScreenshotIndex int 2147483647\n" + kToResult + kCapture + R"(tap SaveScreenshot
expect-pref ScreenshotIndex 2147483647
load City
wait-scene City 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
tap CaptureScreenshot
wait-active Canvas/capturingPanel 2
wait-active Canvas/completePanel 3
expect-inactive Canvas/capturedImageHolder
expect-log Screenshot not captured: every number from 2147483647 up is taken
expect-pref ScreenshotIndex 2147483647
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(ScreenshotFiles::CheckPng(Shot(dir.Path(), 2147483647), nullptr, nullptr));
  EXPECT_EQ(ScreenshotFiles::ListPngs(dir.Path()).size(), 1u);
}

// Points HOME and the XDG config folder at a made-up home for one test, and puts them back.
class FakeHome {
 public:
  explicit FakeHome(const std::string& home) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* v = std::getenv(name);
      saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  }
  ~FakeHome() {
    for (auto& [name, value] : saved) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(CaptureScenario, AHeadlessSaveWithoutSettingsStaysInsideTheDataFolder) {
  TempDir dir, home;
  // Even a home whose user-dirs names a pictures folder is left alone.
  fs::create_directories(fs::path(home.Path()) / ".config");
  screenstest::WriteAll(fs::path(home.Path()) / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Photos\"\n");
  FakeHome fake(home.Path());
  auto r = RunScenario(kToResult + kCapture + "tap SaveScreenshot\nexpect-pref ScreenshotIndex 1\nframes 2\n",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const fs::path copy = fs::path(dir.Path()) / "Pictures" / "Lumivelle" / "My Art.png";
  ASSERT_TRUE(fs::exists(copy)) << r.output;
  EXPECT_EQ(screenstest::ReadAll(copy), screenstest::ReadAll(Shot(dir.Path(), 0)));
  EXPECT_FALSE(fs::exists(fs::path(home.Path()) / "Photos"));
  EXPECT_FALSE(fs::exists(fs::path(home.Path()) / "Pictures"));
  // The copy sits in a subfolder, so the in-app gallery still lists the one screenshot.
  EXPECT_EQ(ScreenshotFiles::ListPngs(dir.Path()), std::vector<std::string>{ScreenshotFiles::FileName(0)});
}

TEST(CaptureScenario, SharingSendsTheFileNumberedOneBelowThePngCount) {
  struct Case {
    const char* what;
    std::vector<std::string> present;  // PNG files in the folder before the match
    int index;                         // "ScreenshotIndex" of the capture
    int shared;                        // number of the shared file, -1 for none
  };
  const std::vector<Case> cases = {
      {"no gaps: the newest", {ScreenshotFiles::FileName(0), ScreenshotFiles::FileName(1)}, 2, 2},
      {"a gap: not the newest", {ScreenshotFiles::FileName(0), ScreenshotFiles::FileName(2)}, 3, 2},
      {"other names: no such number", {"holiday.png", "beach.png"}, 7, -1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& name : c.present) screenstest::WritePng(fs::path(dir.Path()) / name);
    auto r = RunScenario(kToResult + "pref-set ScreenshotIndex int " + std::to_string(c.index) + "\n" + kCapture +
                             "tap ShareScreenshot\nframes 3\n",
                         dir.Path(), 1, {"--set", "shareSheet=record"});
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
    const auto& shares = r.dump["services"]["shares"];
    if (c.shared < 0) {
      EXPECT_TRUE(shares.empty()) << c.what;
      EXPECT_NE(r.output.find("Share: no screenshot 'Dressup Game Screenshot 2.png' to share"), std::string::npos)
          << c.what << "\n"
          << r.output;
      EXPECT_EQ(r.output.find("Share result:"), std::string::npos) << c.what;
      continue;
    }
    ASSERT_EQ(shares.size(), 1u) << c.what;
    EXPECT_EQ(shares[0]["file"], Shot(dir.Path(), c.shared).string()) << c.what;
    EXPECT_EQ(shares[0]["mimeType"], "");
    EXPECT_EQ(shares[0]["subject"], "Fashion Game By Brindlewick");
    EXPECT_EQ(shares[0]["text"], "Playing this amazing fashion game. Try it now!");
    EXPECT_EQ(shares[0]["url"], "https://play.google.com/store/apps/details?id=com.stylestudio.dressupbattle");
    EXPECT_NE(r.output.find("Share result: Shared, selected app: RecordingShare"), std::string::npos) << r.output;
  }
}

TEST(CaptureScenario, ACaptureThatCannotBeWrittenBringsTheResultBack) {
  TempDir dir;
  testsupport::ScenarioResult r;
  {
    // The disk takes the small preference file, not a capture's picture.
    screenstest::DiskLimit full(16 * 1024);
    r = RunScenario(kToResult + R"(tap CaptureScreenshot
wait-active Canvas/capturingPanel 2
wait-active Canvas/completePanel 3
expect-inactive Canvas/capturedImageHolder
expect-active CaptureScreenshot
expect-log Screenshot not captured
)",
                    dir.Path());
  }
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(fs::exists(Shot(dir.Path(), 0)));
}

TEST(CaptureScenario, ACaptureMissingOrBrokenWhenShownIsNotShown) {
  struct Case {
    const char* what;
    bool brokenFile;
    const char* logged;
  };
  for (const Case& c : {Case{"vanished", false, "cannot be shown: no such file"},
                        Case{"broken", true, "cannot be shown: not a PNG picture"}}) {
    TempDir dir;
    if (c.brokenFile) screenstest::WriteAll(Shot(dir.Path(), 7), "this is not a picture");
    // While the notice shows, the counter is moved to a number whose file is missing or broken,
    // as if the capture had been deleted or damaged behind the game's back.
    auto r = RunScenario(kToResult + R"(tap CaptureScreenshot
wait-active Canvas/capturingPanel 2
pref-set ScreenshotIndex int 7
wait-active Canvas/completePanel 3
expect-inactive Canvas/capturedImageHolder
expect-active CaptureScreenshot
)",
                         dir.Path());
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.logged), std::string::npos) << c.what << "\n" << r.output;
    EXPECT_TRUE(fs::exists(Shot(dir.Path(), 0))) << c.what;  // the capture itself is kept
  }
}

TEST(CaptureScenario, SavingAFileDeletedBehindTheGamesBackIsLoggedNotFatal) {
  TempDir dir, pictures;
  // The viewer's file is swapped for a missing number before the save.
  auto r = RunScenario(kToResult + kCapture + "pref-set ScreenshotIndex int 9\ntap SaveScreenshot\nwait 1\n",
                       dir.Path(), 1, {"--set", "picturesDir=" + pictures.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Screenshot 'Dressup Game Screenshot 9.png' not saved: no such file"), std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(fs::path(pictures.Path()) / "Lumivelle"));
  EXPECT_EQ(r.dump["prefs"]["ScreenshotIndex"], 10);
  EXPECT_TRUE(fs::exists(Shot(dir.Path(), 0)));
}

TEST(CaptureScenario, ADataFolderWithBlanksAndUnicodeWorksEndToEnd) {
  TempDir base;
  const std::string dir = base.Path() + "/my dätä ☀ #1";
  fs::create_directories(dir);
  auto r = RunScenario(kToResult + kCapture + "tap ShareScreenshot\nframes 3\n", dir, 1,
                       {"--set", "shareSheet=record"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_EQ(r.dump["services"]["shares"].size(), 1u);
  EXPECT_EQ(r.dump["services"]["shares"][0]["file"], Shot(dir, 0).string());
  EXPECT_TRUE(ScreenshotFiles::CheckPng(Shot(dir, 0), nullptr, nullptr));
}

}  // namespace
