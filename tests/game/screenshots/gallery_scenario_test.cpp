// The menu's gallery through the game binary: it lists what the data folder holds, previews
// the pressed thumbnail, deletes one and then all, and shows a capture made in a match.
#include <gtest/gtest.h>

#include "game/screenshots/screenshot_files.h"
#include "screens_fixture.h"

namespace {
namespace fs = std::filesystem;
using game::ScreenshotFiles;
using testsupport::RunScenario;
using testsupport::TempDir;

const std::string kMenu = R"(ads * * fill off
pref-set FirstTime int 1
pref-set PlayerName string Mia
load Menu
wait-scene Menu 5
frames 2
tap GotoGallery
expect-active galleryPanel
expect-active galleryLoading
)";

// The file scan runs beside the frame loop; these waits give it real time.
const char* kLongWait = " 900";

TEST(GalleryScenario, ListsPreviewsAndDeletesAsThePlayerAsks) {
  TempDir dir;
  for (int n = 0; n < 3; ++n) screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(n), 54, 96);
  screenstest::WriteAll(fs::path(dir.Path()) / "broken.png", "not a picture");
  std::string script = kMenu + "wait-active contentParent/contentTemplate#2" + kLongWait + R"(
frames 2
expect-inactive galleryLoading
expect-field GalleryManager.thumbnailCount 3
tap contentParent/contentTemplate#1
expect-active previewImage
expect-field GalleryManager.imageToDelete 1
tap DeleteSingleScreenshot
expect-text popupPanel/Frame/heading Deleted
expect-text popupPanel/Frame/body "Screenshot Has Been Deleted!"
expect-inactive previewImage
tap HidePopup
wait 0.6
wait-active contentParent/contentTemplate#1)" + kLongWait + R"(
frames 2
expect-field GalleryManager.thumbnailCount 2
tap DeleteAllScreenshots
expect-field GalleryManager.thumbnailCount 0
wait-active popupPanel)" + std::string(kLongWait) + R"(
expect-text popupPanel/Frame/body "All Screenshots Have Been Deleted!"
frames 2
expect-field GalleryManager.thumbnailCount 0
)";
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Gallery: skipped 'broken.png': not a PNG picture"), std::string::npos);
  EXPECT_TRUE(ScreenshotFiles::ListPngs(dir.Path()).empty());
  EXPECT_TRUE(fs::exists(fs::path(dir.Path()) / "prefs.json"));
}

TEST(GalleryScenario, ACaptureFromAMatchIsInTheGalleryNextTime) {
  TempDir dir;
  auto match = RunScenario(R"(ads * * fill off
pref-set FirstTime int 1
pref-set TipPanel int 1
load City
wait-scene City 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
tap CaptureScreenshot
wait-active Canvas/capturedImageHolder 3
tap SaveScreenshot
)", dir.Path(), 1, {"--set", "gallerySaver=record"});
  ASSERT_EQ(match.exitCode, 0) << match.output;
  ASSERT_EQ(match.dump["services"]["gallerySaves"].size(), 1u);
  EXPECT_EQ(match.dump["services"]["gallerySaves"][0]["album"], "Lumivelle");
  EXPECT_EQ(match.dump["services"]["gallerySaves"][0]["fileName"], "My Art");
  auto menu = RunScenario(kMenu + "wait-active contentParent/contentTemplate" + kLongWait + "\nframes 2\n", dir.Path());
  ASSERT_EQ(menu.exitCode, 0) << menu.output;
  EXPECT_EQ(menu.dump["fields"]["GalleryManager"]["fileNames"], ScreenshotFiles::FileName(0));
}

}  // namespace
