// The gallery browser on its own: listing and checking files off the frame loop, thumbnails
// made a few per frame, preview, single delete with its rebuild, delete-all at any moment,
// and files that are broken, vanish or cannot be deleted.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll.h"
#include "game/audio/audio_manager.h"
#include "game/core/ui_kit.h"
#include "game/economy/popup_manager.h"
#include "game/scenes/screens_ui.h"
#include "game/screenshots/gallery_manager.h"
#include "game/screenshots/png_check_memo.h"
#include "game/screenshots/screenshot_files.h"
#include "screens_fixture.h"
#include "support/permission_run.h"

namespace {
namespace fs = std::filesystem;
using engine::GameObject;
using game::GalleryManager;
using screenstest::WritePng;

// Spells the file name out rather than calling ScreenshotFiles::FileName, so Shot(2) is "Dressup
// Game Screenshot 2.png".
std::string Shot(int n) { return "Dressup Game Screenshot " + std::to_string(n) + ".png"; }

// Fixture that runs one gallery over a temporary data folder. A test writes its files first, then
// calls Open(), then usually Settle() before it looks at thumbnails. Open() must come before
// Settle(), Thumb() or Press(), because the gallery pointer is null until then.
class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override { services = std::make_unique<screenstest::ServicesWorld>(dir.Path()); }
  // Ends the services and their world before the members are destroyed. The raw panel and gallery
  // pointers must not be used after this.
  void TearDown() override { services.reset(); }

  // Builds the gallery panel (inactive, as the menu has it) and opens it.
  void Open() {
    // Both managers exist before the panel is built. The tests later read the popup's texts and
    // the button sound through their Current() instances.
    game::AudioManager::Create();
    game::PopupManager::Create();
    GameObject* canvas = game::ui::MakeCanvas("Canvas");
    panel = game::ui::MakeNode(canvas, "galleryPanel", {0, 0, 540, 960});
    game::screensui::BuildGalleryBrowser(panel);
    gallery = panel->GetComponent<GalleryManager>();
    // One frame runs before a test gets control, so a test that wants to act during loading has to
    // do so right after Open().
    Frames(1);
  }
  void Frames(int n) { services->Frames(n); }
  // Runs frames (giving the file scan real time) until the gallery is idle.
  bool Settle(double seconds = 20) {
    // The limit is wall-clock time, not a frame count, because the scan takes real time however
    // fast the frames run. At least one frame runs before Busy() is asked, so work requested just
    // before the call gets a frame first. Passing the limit returns false, which the callers turn
    // into a failed assertion.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      Frames(1);
      if (!gallery->Busy()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      // Without this pause the loop would spin through frames while the scan had little time to
      // progress.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // Child i of the content node stands for fileNames[i] and pictures[i]. The index must be below
  // ThumbnailCount().
  GameObject* Thumb(int i) { return gallery->contentParent->GetChild(i); }
  // Clicks the button component directly, with no pointer position, so what is drawn over the
  // thumbnail plays no part.
  void Press(int i) { Thumb(i)->GetComponent<engine::Button>()->Click(); }
  fs::path Path(const std::string& name) const { return fs::path(dir.Path()) / name; }
  // Gives an empty string when there is no popup manager or no heading, so a missing popup shows
  // up as a failed comparison instead of a crash.
  std::string PopupHeading() {
    game::PopupManager* p = game::PopupManager::Current();
    return p && p->heading ? p->heading->text : "";
  }
  std::string PopupBody() {
    game::PopupManager* p = game::PopupManager::Current();
    return p && p->body ? p->body->text : "";
  }

  // Declared before services so that it is destroyed after them: the folder outlives whatever
  // works in it.
  testsupport::TempDir dir;
  std::unique_ptr<screenstest::ServicesWorld> services;
  GameObject* panel = nullptr;
  GalleryManager* gallery = nullptr;
};

TEST_F(GalleryTest, ShownAgainTheGridIsBackAtTheTop) {
  for (int n = 0; n < 9; ++n) WritePng(Path(Shot(n)));
  Open();
  ASSERT_TRUE(Settle());
  Frames(2);
  auto* scroll = panel->Find("GalleryScroll")->GetComponent<engine::ScrollRect>();
  ASSERT_TRUE(scroll->verticalScrollbar);
  ASSERT_GT(scroll->MaxOffset(), 100.f) << "three rows are taller than the view";
  // The pointer goes from y 600 to y 400, and those 200 units become the scroll offset checked
  // below. The scrollbar runs the other way: 1 is the top, and it falls as the offset grows.
  scroll->OnPointerDown({270, 600});
  scroll->OnDrag({270, 400});
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->offset, 200.f);
  EXPECT_LT(scroll->verticalScrollbar->value, 1.f);
  panel->SetActive(false);
  Frames(1);
  panel->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->verticalScrollbar->value, 1.f);
  EXPECT_FLOAT_EQ(scroll->offset, 0.f);
}

TEST_F(GalleryTest, EveryWholePngBecomesAThumbnailAndBrokenOnesAreSkippedWithALine) {
  // The widths differ (9, 10, 11) but the height is 16 for all three, so the height check below
  // holds in whatever order the files are listed.
  for (int n = 0; n < 3; ++n) WritePng(Path(Shot(n)), 9 + n, 16);
  screenstest::WriteAll(Path("broken.png"), "not a picture");
  screenstest::WriteAll(Path("notes.txt"), "x");
  fs::create_directories(Path("sub"));
  // A whole PNG, but one folder down. The count of three below shows that the listing does not
  // descend into subfolders.
  WritePng(Path("sub") / "inner.png");
  engine::LogCapture logs;
  Open();
  EXPECT_TRUE(gallery->galleryLoading->activeSelf());
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(gallery->galleryLoading->activeSelf());
  EXPECT_EQ(gallery->ThumbnailCount(), 3);
  EXPECT_EQ(gallery->pictures.size(), 3u);
  ASSERT_EQ(gallery->fileNames.size(), 3u);
  EXPECT_EQ(logs.Count("Gallery: skipped 'broken.png'"), 1);
  for (size_t i = 0; i < 3; ++i) {
    // Each picture shows its own file, at the file's size.
    EXPECT_NE(gallery->pictures[i].image.find(gallery->fileNames[i]), std::string::npos);
    EXPECT_EQ(gallery->pictures[i].pixelSize.y, 16);
  }
}

TEST_F(GalleryTest, ListedAgainTheFilesComeInTheSameOrderWithoutBeingReadWhole) {
  for (int n = 0; n < 40; ++n) WritePng(Path(Shot(n)), 9, 16);
  screenstest::WriteAll(Path("broken.png"), "not a picture");
  game::PngCheckMemo& memo = game::PngCheckMemo::Shared();
  // The memo is shared across the process and earlier tests may have added to its count, so the
  // test compares differences from this starting value.
  const uint64_t before = memo.ChecksMade();
  Open();
  ASSERT_TRUE(Settle());
  // Forty good files and one broken one: the broken file costs a check as well.
  EXPECT_EQ(memo.ChecksMade() - before, 41u);
  std::vector<std::string> listed;
  for (const std::string& name : game::ScreenshotFiles::ListPngs(dir.Path()))
    if (name != "broken.png") listed.push_back(name);
  EXPECT_EQ(gallery->fileNames, listed) << "in the folder's listing order";

  // Created after the first build, so the count below covers the second listing's line alone.
  engine::LogCapture logs;
  gallery->InitializeGallery();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(memo.ChecksMade() - before, 41u) << "no file is read whole again";
  EXPECT_EQ(gallery->fileNames, listed);
  EXPECT_EQ(logs.Count("Gallery: skipped 'broken.png'"), 1) << "a broken file is still left out, and said so";
}

TEST_F(GalleryTest, TheLoadingIndicatorShowsForAtLeastThreeFrames) {
  WritePng(Path(Shot(0)));
  Open();
  GameObject* loading = gallery->galleryLoading.Get();
  // Open() has already run one frame, so an active indicator counts as the first of the three. The
  // limit of 100 in the loop ends the test if the indicator never goes away.
  int shown = loading->activeSelf() ? 1 : 0;
  while (gallery->Busy() && shown < 100) {
    Frames(1);
    if (loading->activeSelf()) ++shown;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_GE(shown, 3);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(loading->activeSelf());
}

TEST_F(GalleryTest, PressingAThumbnailPreviewsItAndDeletingRemovesExactlyThatFile) {
  for (int n = 0; n < 3; ++n) WritePng(Path(Shot(n)));
  Open();
  ASSERT_TRUE(Settle());
  Press(1);
  EXPECT_EQ(gallery->imageToDelete, 1);
  EXPECT_TRUE(gallery->previewImage->gameObject()->activeSelf());
  EXPECT_EQ(gallery->previewImage->sprite, gallery->pictures[1]);
  // Taken from the gallery's own list, since index 1 need not be Shot(1) in the folder's listing
  // order.
  const std::string victim = gallery->fileNames[1];

  gallery->DeleteSingleScreenshot();
  gallery->DeleteSingleScreenshot();  // a second press during the confirmation
  EXPECT_FALSE(fs::exists(Path(victim)));
  EXPECT_EQ(PopupHeading(), "Deleted");
  EXPECT_EQ(PopupBody(), "Screenshot Has Been Deleted!");
  EXPECT_FALSE(gallery->previewImage->gameObject()->activeSelf());
  EXPECT_FALSE(gallery->previewImage->sprite.IsSet());
  // Half a second with no thumbnails and no listing, then the gallery is built again.
  Frames(29);
  EXPECT_EQ(gallery->ThumbnailCount(), 0);
  EXPECT_FALSE(gallery->galleryLoading->activeSelf());
  // 29 frames were still inside the half second; these two make 31, which is past it, so the new
  // listing has begun.
  Frames(2);
  EXPECT_TRUE(gallery->galleryLoading->activeSelf());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(gallery->ThumbnailCount(), 2);
  EXPECT_EQ(std::count(gallery->fileNames.begin(), gallery->fileNames.end(), victim), 0);
  // Counts the files on disk: two left of three means the second press did not take another one.
  int left = 0;
  for (int n = 0; n < 3; ++n) left += fs::exists(Path(Shot(n)));
  EXPECT_EQ(left, 2);
}

TEST_F(GalleryTest, ThePreviewIsModalAboveEverythingThePanelHolds) {
  for (int n = 0; n < 2; ++n) WritePng(Path(Shot(n)));
  Open();
  // A control the scene adds to the panel after the gallery's own (its way back).
  GameObject* back = game::ui::MakeButton(panel, "CloseGallery", {170, 790, 200, 64}, "", "Back", [] {})->gameObject();
  ASSERT_TRUE(Settle());
  GameObject* backdrop = gallery->previewBackdrop.Get();
  GameObject* preview = gallery->previewImage->gameObject();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FALSE(backdrop->activeSelf());

  Press(1);
  EXPECT_TRUE(backdrop->activeSelf());
  EXPECT_TRUE(preview->activeSelf());
  // Drawn and hit in child order: the backdrop over every other control, the preview over it.
  EXPECT_GT(backdrop->GetSiblingIndex(), back->GetSiblingIndex());
  // Sibling indices compare only under one parent, so the grid is represented by the parent of its
  // content node, which sits beside the backdrop in the panel.
  EXPECT_GT(backdrop->GetSiblingIndex(), gallery->contentParent->parent()->GetSiblingIndex());
  EXPECT_EQ(preview->GetSiblingIndex(), backdrop->GetSiblingIndex() + 1);

  gallery->ClosePreview();
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_FALSE(preview->activeSelf());

  // Something else hides the preview (a back key): the backdrop goes with it that frame.
  Press(0);
  // Hides the preview without going through ClosePreview(), so the backdrop can follow only when
  // the next frame runs.
  preview->SetActive(false);
  Frames(1);
  EXPECT_FALSE(backdrop->activeSelf());

  // The single delete closes both.
  Press(0);
  gallery->DeleteSingleScreenshot();
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_FALSE(preview->activeSelf());
}

TEST_F(GalleryTest, DeletingAFileThatVanishedStillConfirmsAndRebuilds) {
  for (int n = 0; n < 2; ++n) WritePng(Path(Shot(n)));
  Open();
  ASSERT_TRUE(Settle());
  Press(0);
  fs::remove(Path(gallery->fileNames[0]));  // behind the game's back
  gallery->DeleteSingleScreenshot();
  EXPECT_EQ(PopupBody(), "Screenshot Has Been Deleted!");
  // Forty frames go past the half-second pause after a delete, so Settle() then waits for the
  // rebuilt gallery.
  Frames(40);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(gallery->ThumbnailCount(), 1);
}

TEST_F(GalleryTest, AFileThatCannotBeDeletedIsNotReportedAsDeleted) {
  for (int n = 0; n < 2; ++n) WritePng(Path(Shot(n)));
  Open();
  ASSERT_TRUE(Settle());
  Press(1);
  // The listed name now holds something the game cannot remove (a folder with contents).
  const fs::path stuck = Path(gallery->fileNames[1]);
  // The swap comes after the press, so the gallery still holds the name as a picture. Removing a
  // folder that is not empty fails, which gives a delete error that does not depend on
  // permissions.
  fs::remove(stuck);
  fs::create_directories(stuck);
  screenstest::WriteAll(stuck / "keep", "x");
  engine::LogCapture logs;
  gallery->DeleteSingleScreenshot();
  EXPECT_EQ(PopupHeading(), "Not Deleted");
  EXPECT_TRUE(fs::exists(stuck / "keep"));
  EXPECT_EQ(logs.Count("Gallery: cannot delete"), 1);
}

TEST_F(GalleryTest, DeleteAllRemovesEveryPngWhateverItsNameAndEveryThumbnail) {
  for (int n = 0; n < 3; ++n) WritePng(Path(Shot(n)));
  screenstest::WriteAll(Path("broken.png"), "x");
  WritePng(Path("holiday.png"));
  screenstest::WriteAll(Path("notes.txt"), "x");
  fs::create_directories(Path("sub"));
  WritePng(Path("sub") / "inner.png");
  Open();
  ASSERT_TRUE(Settle());
  Press(2);
  const std::string click = game::AudioManager::Current()->buttonClick;
  // Taken before both calls: asking and confirming together must add exactly one click sound.
  const int clicks = engine::AudioLog::Count(click);
  gallery->DeleteAllScreenshots();  // asks first
  gallery->ConfirmDeleteAll();
  EXPECT_EQ(engine::AudioLog::Count(click), clicks + 1) << "the button sound";
  Frames(1);
  EXPECT_EQ(gallery->ThumbnailCount(), 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupHeading(), "Deleted");
  EXPECT_EQ(PopupBody(), "All Screenshots Have Been Deleted!");
  Frames(1);
  EXPECT_EQ(gallery->ThumbnailCount(), 0);
  EXPECT_FALSE(gallery->previewImage->sprite.IsSet());
  EXPECT_TRUE(gallery->previewImage->gameObject()->activeSelf());  // keeps its visibility
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(dir.Path())) left.push_back(e.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "sub"}));
  EXPECT_TRUE(fs::exists(Path("sub") / "inner.png"));
}

TEST_F(GalleryTest, DeleteAllBeforeTheThumbnailsExistDeletesEverythingAndBuildsNothing) {
  for (int n = 0; n < 30; ++n) WritePng(Path(Shot(n)));
  Open();
  // Pressed at once: the listing has thirty files, the list has no thumbnail yet.
  gallery->DeleteAllScreenshots();  // asks first
  gallery->ConfirmDeleteAll();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PopupBody(), "All Screenshots Have Been Deleted!");
  // Extra frames after the gallery is idle, so that a listing started before the delete would have
  // time to show thumbnails.
  Frames(5);
  EXPECT_EQ(gallery->ThumbnailCount(), 0);
  EXPECT_TRUE(game::ScreenshotFiles::ListPngs(dir.Path()).empty());
}

TEST_F(GalleryTest, DeleteAllHalfwayThroughABuildStopsIt) {
  for (int n = 0; n < 40; ++n) WritePng(Path(Shot(n)));
  Open();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (gallery->ThumbnailCount() < 5 && std::chrono::steady_clock::now() < until) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_GE(gallery->ThumbnailCount(), 5);
  // Proves the build is still under way when the delete comes; with all 40 thumbnails made, the
  // test would not exercise the interruption.
  ASSERT_LT(gallery->ThumbnailCount(), 40);
  gallery->DeleteAllScreenshots();  // asks first
  gallery->ConfirmDeleteAll();
  ASSERT_TRUE(Settle());
  Frames(10);
  EXPECT_EQ(gallery->ThumbnailCount(), 0);
  EXPECT_FALSE(gallery->Busy());
  EXPECT_TRUE(game::ScreenshotFiles::ListPngs(dir.Path()).empty());
}

TEST_F(GalleryTest, DeleteAllInAReadOnlyFolderSaysSoAndShowsWhatIsLeft) {
  // Root can delete from a read-only folder, so the body below is meaningful only where
  // permissions apply; when this returns true, it is skipped here.
  if (testsupport::RerunWherePermissionsBind()) return;
  for (int n = 0; n < 3; ++n) WritePng(Path(Shot(n)));
  Open();
  ASSERT_TRUE(Settle());
  engine::LogCapture logs;
  {
    // Removing a file needs write permission on its folder, not on the file. The guard stays in
    // place until the gallery is idle, so the deletions run while the folder is read-only.
    screenstest::ReadOnly guard(dir.Path());
    gallery->DeleteAllScreenshots();  // asks first
    gallery->ConfirmDeleteAll();
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(PopupHeading(), "Not Deleted");
  EXPECT_EQ(PopupBody(), "Some Screenshots Could Not Be Deleted.");
  // One line for each file that stayed, not one for the whole attempt.
  EXPECT_EQ(logs.Count("Gallery: cannot delete"), 3);
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(fs::exists(Path(Shot(n))));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(gallery->ThumbnailCount(), 3);  // shown again
}

TEST_F(GalleryTest, AThousandFilesAreBuiltAFewPerFrame) {
  for (int n = 0; n < 1000; ++n) WritePng(Path(Shot(n)), 2, 2);
  Open();
  int frames = 0, most = 0, previous = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (gallery->Busy() && std::chrono::steady_clock::now() < until) {
    Frames(1);
    ++frames;
    const int now = gallery->ThumbnailCount();
    // The largest growth between two frames, which is compared with the per-frame limit below.
    most = std::max(most, now - previous);
    previous = now;
  }
  EXPECT_EQ(gallery->ThumbnailCount(), 1000);
  EXPECT_LE(most, gallery->thumbnailsPerFrame);
  // The limit also sets a minimum number of frames: at 4 per frame, for example, 1000 files need
  // at least 250.
  EXPECT_GE(frames, 1000 / gallery->thumbnailsPerFrame);
}

TEST_F(GalleryTest, ClosingThePanelBeforeTheListingStillBuildsWhenItOpensAgain) {
  WritePng(Path(Shot(0)));
  Open();
  panel->SetActive(false);  // closed during the three frame ends
  // Frames pass while the panel is hidden, so the interrupted start has to be taken up again on
  // reopening rather than simply continue.
  Frames(5);
  panel->SetActive(true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(gallery->ThumbnailCount(), 1);
}

TEST_F(GalleryTest, AnEmptyFolderGivesAnEmptyGallery) {
  Open();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(gallery->ThumbnailCount(), 0);
  EXPECT_TRUE(gallery->pictures.empty());
  EXPECT_FALSE(gallery->galleryLoading->activeSelf());
  // Called directly because there is no thumbnail to press. Index 0 is already out of range with
  // no pictures, and the call must leave the preview hidden.
  gallery->ButtonListener(0);  // nothing to preview
  EXPECT_FALSE(gallery->previewImage->gameObject()->activeSelf());
}

}  // namespace
