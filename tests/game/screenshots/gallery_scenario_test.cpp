// The menu's gallery through the game binary: it lists what the data folder holds, previews
// the pressed thumbnail, deletes one and then all, and shows a capture made in a match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "game/screenshots/screenshot_files.h"
#include "screens_fixture.h"

namespace {
namespace fs = std::filesystem;
using game::ScreenshotFiles;
using testsupport::kMenuWithoutAds;
using testsupport::RunScenario;
using testsupport::TempDir;

// The tests run scripts against a temporary data folder through RunScenario, then judge the run by
// its exit code, output, dumped fields, screenshots or the files left behind. Scripts are joined
// from text, and this shared start leaves the gallery open with its loading sign still showing. A
// script that needs thumbnails must therefore first wait, or let enough frames pass, before it
// touches them. Runs given the same folder see what earlier runs left there, and some tests depend
// on that.
const std::string kMenu = std::string(kMenuWithoutAds) + R"(tap GotoGallery
expect-active galleryPanel
expect-active galleryLoading
)";

// The file scan runs beside the frame loop, but headless runs wait for it at the frame that
// polls it: the list is there a few frames after it was asked for, on any machine.
const char* kLongWait = " 0.5";

// The colour of screenshot file n in the tests that look at the pixels.
backend::Rgba Colour(int n) {
  // The colours must stay far apart for Near to tell them apart: the closest two, the first and
  // the last, differ by 10 + 130 + 20 = 160, against a tolerance below 24. Numbers from 4 on
  // repeat, so 4 gives the colour of 0.
  const backend::Rgba colours[] = {{220, 40, 40, 255}, {40, 190, 60, 255}, {40, 60, 220, 255}, {230, 170, 20, 255}};
  return colours[n % 4];
}

// The number in "Dressup Game Screenshot N.png".
int NumberOf(const std::string& fileName) {
  // stoi stops at the first character that is not a digit, so the extension needs no cutting off.
  // A name without a number after the prefix throws, which fails the test.
  return std::stoi(fileName.substr(std::string(ScreenshotFiles::kPrefix).size()));
}

// Line i of a newline-joined dump field.
std::string LineOf(const std::string& text, int i) {
  std::stringstream in(text);
  std::string line;
  // Reading line i takes i + 1 reads, counted from zero. An index past the end raises no error, so
  // callers must ask for a line the list has.
  for (int k = 0; k <= i && std::getline(in, line); ++k) {
  }
  return line;
}

// The sum runs from 0 to 765 and leaves alpha out; it serves only to compare the same spot in two
// shots.
int Brightness(backend::Rgba p) { return p.r + p.g + p.b; }
// Adds up the differences of the three channels, so small changes from scaling still match:
// differences of 8, 8 and 7 make 23 and pass, while 8, 8 and 8 make 24 and do not.
bool Near(backend::Rgba p, backend::Rgba q) {
  return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24;
}

TEST(GalleryScenario, AnEmptyGallerySaysSoAndLeadsToAFirstMatch) {
  TempDir dir;
  // The empty message has to stay hidden while the scan is still running, or a full gallery would
  // claim to be empty for a moment. Only once loading has gone may it show.
  std::string script = kMenu + R"(expect-inactive galleryEmpty
frames 5
expect-inactive galleryLoading
expect-active galleryEmpty
expect-text galleryEmpty/Heading "No looks yet!"
tap PlayFirstLook
expect-inactive galleryPanel
expect-active selectmodePanel
tap HideSelectMode
expect-active mainmenuPanel
)";
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST(GalleryScenario, LinksNamedLikePicturesAreNeitherListedNorDeleted) {
  TempDir dir, outside;
  const fs::path elsewhere = fs::path(outside.Path()) / "holiday.png";
  screenstest::WritePng(elsewhere, 54, 96);
  screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(0), 54, 96);
  // Both links point to a real picture, so nothing but being a link can keep them out. One has a
  // free name and the other the name of capture 1, which covers both kinds of name.
  fs::create_symlink(elsewhere, fs::path(dir.Path()) / "x.png");
  fs::create_symlink(elsewhere, fs::path(dir.Path()) / ScreenshotFiles::FileName(1));
  // Only the real capture counts, so there is one thumbnail, no second one, and the question uses
  // the singular.
  auto r = RunScenario(kMenu + "wait-active contentParent/contentTemplate" + kLongWait + R"(
frames 2
expect-field GalleryManager.thumbnailCount 1
expect-inactive contentParent/contentTemplate#1
tap DeleteAllScreenshots
expect-text deleteAllQuestionText "Delete 1 look?"
tap ConfirmDeleteAll
wait-active popupPanel 1
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / ScreenshotFiles::FileName(0)));
  // is_symlink looks at the link itself, so this shows the link survived; the next check shows its
  // target did too.
  EXPECT_TRUE(fs::is_symlink(fs::path(dir.Path()) / "x.png"));
  EXPECT_TRUE(fs::exists(elsewhere));
}

TEST(GalleryScenario, ListsPreviewsAndDeletesAsThePlayerAsks) {
  TempDir dir;
  for (int n = 0; n < 3; ++n) screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(n), 54, 96);
  // The extension is right but the content is not, so this file reaches the picture check and has
  // to be turned down there.
  screenstest::WriteAll(fs::path(dir.Path()) / "broken.png", "not a picture");
  // After one deletion two pictures and broken.png are left. That is why the script expects 2
  // thumbnails but a question about 3 looks: the count asked about includes the file that could
  // not be shown.
  std::string script = kMenu + "wait-active contentParent/contentTemplate#2" + kLongWait + R"(
frames 2
expect-inactive galleryLoading
expect-field GalleryManager.thumbnailCount 3
expect-inactive galleryEmpty
tap contentParent/contentTemplate#1
expect-active previewImage
expect-field GalleryManager.imageToDelete 1
tap DeleteSingleScreenshot
expect-text popupPanel/Frame/heading Deleted
expect-text popupPanel/Frame/body "Screenshot Has Been Deleted!"
expect-inactive previewImage
tap HidePopup
wait 0.6
wait-active contentParent/contentTemplate#1)" +
                       kLongWait + R"(
frames 2
expect-field GalleryManager.thumbnailCount 2
tap DeleteAllScreenshots
expect-text deleteAllQuestionText "Delete all 3 looks?"
tap ConfirmDeleteAll
expect-field GalleryManager.thumbnailCount 0
wait-active popupPanel)" +
                       std::string(kLongWait) + R"(
expect-text popupPanel/Frame/body "All Screenshots Have Been Deleted!"
frames 2
expect-field GalleryManager.thumbnailCount 0
expect-active galleryEmpty
)";
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // A file that is passed over must be named in the output together with the reason.
  EXPECT_NE(r.output.find("Gallery: skipped 'broken.png': not a PNG picture"), std::string::npos);
  EXPECT_TRUE(ScreenshotFiles::ListPngs(dir.Path()).empty());
  // The preferences live in the same folder, so deleting all screenshots must not empty the folder
  // itself.
  EXPECT_TRUE(fs::exists(fs::path(dir.Path()) / "prefs.json"));
}

// "Delete all" beside Back asks first: No keeps every photo; only Yes deletes them, with the
// same popup and texts as ever.
TEST(GalleryScenario, DeleteAllAsksFirstAndOnlyYesDeletes) {
  TempDir dir, work;
  for (int n = 0; n < 3; ++n)
    screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(n), 540, 960, Colour(n));
  // The shot goes to a second folder; in the data folder it would be one more PNG for the gallery
  // to find.
  const std::string question = work.Path() + "/question.png";
  // The question comes up with the popup sound while the popup itself stays hidden. The script
  // answers No first and checks that all 3 thumbnails remain, then asks again and answers Yes, so
  // one run covers both answers.
  auto r = RunScenario(kMenu + "wait-active contentParent/contentTemplate#2" + kLongWait + R"(
frames 2
tap DeleteAllScreenshots
expect-active deleteAllQuestion
expect-text deleteAllQuestionText "Delete all 3 looks?"
expect-inactive popupPanel
expect-sound sound/popup.wav 1
shot )" + question + R"(
tap CancelDeleteAll
expect-inactive deleteAllQuestion
expect-field GalleryManager.thumbnailCount 3
expect-inactive popupPanel
tap DeleteAllScreenshots
tap ConfirmDeleteAll
expect-inactive deleteAllQuestion
wait-active popupPanel)" + std::string(kLongWait) +
                           R"(
expect-text popupPanel/Frame/heading Deleted
expect-text popupPanel/Frame/body "All Screenshots Have Been Deleted!"
expect-field GalleryManager.thumbnailCount 0
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(ScreenshotFiles::ListPngs(dir.Path()).empty());
  // While the question is up, the gallery behind it takes no press.
  screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(0), 540, 960, Colour(0));
  // This run is meant to fail: the last tap hits a covered button, which ends the script with exit
  // code 1 and a message saying what happened.
  auto covered = RunScenario(kMenu + "wait-active contentParent/contentTemplate" + kLongWait +
                                 "\nframes 2\ntap DeleteAllScreenshots\ntap CloseGallery\n",
                             dir.Path());
  EXPECT_EQ(covered.exitCode, 1) << covered.output;
  EXPECT_NE(covered.output.find("tap CloseGallery: covered by"), std::string::npos) << covered.output;
  // The picture written after the first run is still there, since pressing the delete button
  // without confirming removes nothing.
  EXPECT_EQ(ScreenshotFiles::ListPngs(dir.Path()).size(), 1u);
}

TEST(GalleryScenario, ACaptureFromAMatchIsInTheGalleryNextTime) {
  TempDir dir;
  // The recording saver makes the saves appear in the dump, where the checks below can read them.
  auto match = RunScenario(
      std::string(testsupport::kCityMatchToResult) + testsupport::kCaptureIntoViewer + "tap SaveScreenshot\n",
      dir.Path(), 1, {"--set", "gallerySaver=record"});
  ASSERT_EQ(match.exitCode, 0) << match.output;
  // This has to stop the test on failure, because the next lines read entry 0.
  ASSERT_EQ(match.dump["services"]["gallerySaves"].size(), 1u);
  EXPECT_EQ(match.dump["services"]["gallerySaves"][0]["album"], "Lumivelle");
  EXPECT_EQ(match.dump["services"]["gallerySaves"][0]["fileName"], "My Art");
  // A separate run on the same folder: the picture can reach this gallery only through what the
  // first run stored there.
  auto menu = RunScenario(kMenu + "wait-active contentParent/contentTemplate" + kLongWait + "\nframes 2\n", dir.Path());
  ASSERT_EQ(menu.exitCode, 0) << menu.output;
  // The field joins names with newlines, so equality with a single name also proves that nothing
  // else is listed. The folder started without captures, hence number 0.
  EXPECT_EQ(menu.dump["fields"]["GalleryManager"]["fileNames"], ScreenshotFiles::FileName(0));
}

TEST(GalleryScenario, ThumbnailsAppearAfterTheSameFramesOnEveryRun) {
  TempDir dir;
  for (int n = 0; n < 4; ++n)
    screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(n), 540, 960, Colour(n));
  // Three frame ends of loading, then the list; a short wait later the gallery is idle.
  const std::string script = kMenu + R"(frames 2
expect-active galleryLoading
expect-field GalleryManager.thumbnailCount 0
frames 1
expect-inactive galleryLoading
expect-field GalleryManager.thumbnailCount 4
wait 0.2
expect-field GalleryManager.busy false
expect-field GalleryManager.pictureCount 4
)";
  nlohmann::json first;
  for (int run = 0; run < 3; ++run) {
    auto r = RunScenario(script, dir.Path());
    ASSERT_EQ(r.exitCode, 0) << "run " << run << "\n" << r.output;
    // The first run sets the reference, and the two after it must match its frame number and every
    // dumped gallery field exactly.
    if (run == 0) {
      first = r.dump;
      continue;
    }
    EXPECT_EQ(r.dump["frame"], first["frame"]) << "run " << run;
    EXPECT_EQ(r.dump["fields"]["GalleryManager"], first["fields"]["GalleryManager"]) << "run " << run;
  }
}

TEST(GalleryScenario, ThePreviewDimsTheGalleryAndBlocksEveryControlBehindIt) {
  TempDir dir, work;
  for (int n = 0; n < 3; ++n)
    screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(n), 540, 960, Colour(n));
  const std::string grid = work.Path() + "/grid.png", preview = work.Path() + "/preview.png";
  // All four runs below begin with this text, so each one writes both shots again and the pixels
  // examined at the end come from the last run.
  const std::string open = kMenu + "frames 3\nshot " + grid + R"(
tap contentParent/contentTemplate#1
expect-active previewBackdrop
expect-active previewImage
shot )" + preview + "\n";

  // Pressing anything behind the preview is refused by the runner's real press.
  for (const char* behind : {"DeleteAllScreenshots", "CloseGallery", "contentParent/contentTemplate"}) {
    // The tap must be refused, so exit code 1 is the expected result, and the output must name the
    // preview as what lies on top.
    auto r = RunScenario(open + "tap " + behind + "\n", dir.Path());
    EXPECT_EQ(r.exitCode, 1) << behind << "\n" << r.output;
    EXPECT_NE(r.output.find(std::string("tap ") + behind + ": covered by Canvas/galleryPanel/preview"),
              std::string::npos)
        << behind << "\n"
        << r.output;
  }
  EXPECT_EQ(ScreenshotFiles::ListPngs(dir.Path()).size(), 3u) << "nothing was deleted";

  // Closed again, the gallery's controls work.
  auto r = RunScenario(open + R"(tap ClosePreview
expect-inactive previewBackdrop
expect-inactive previewImage
tap DeleteAllScreenshots
tap ConfirmDeleteAll
wait-active popupPanel 1
expect-text popupPanel/Frame/body "All Screenshots Have Been Deleted!"
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(ScreenshotFiles::ListPngs(dir.Path()).empty());

  auto before = backend::LoadRgbaImage(grid), seen = backend::LoadRgbaImage(preview);
  ASSERT_TRUE(before && seen);
  // The pixel positions below are fixed numbers that assume a shot 540 wide.
  ASSERT_EQ(seen->w, 540);
  const std::string pressed = LineOf(r.dump["fields"]["GalleryManager"]["fileNames"].get<std::string>(), 1);
  // The pressed screenshot fills the middle.
  EXPECT_TRUE(Near(seen->At(270, 460), Colour(NumberOf(pressed)))) << pressed;
  // Where the thumbnails were, beside the picture, none shows: the card covers the grid.
  for (int y : {150, 300, 450, 600}) {
    for (int x : {40, 500}) {
      const backend::Rgba p = seen->At(x, y);
      for (int n = 0; n < 3; ++n) EXPECT_FALSE(Near(p, Colour(n))) << x << "," << y << " shows thumbnail " << n;
    }
  }
  // Outside the card the gallery is dimmed.
  for (int y : {300, 600, 945}) {
    // Less than six tenths of the earlier brightness is required: a spot that summed to 600 must
    // now be below 360. Multiplying before dividing keeps the whole-number arithmetic from
    // rounding the factor to zero.
    EXPECT_LT(Brightness(seen->At(5, y)), Brightness(before->At(5, y)) * 6 / 10) << y;
  }
}

}  // namespace
