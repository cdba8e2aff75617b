#include "game/screenshots/gallery_manager.h"

#include <filesystem>

#include "engine/data_image.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/audio/audio_manager.h"
#include "game/economy/popup_manager.h"
#include "game/screenshots/gallery_scan.h"
#include "game/screenshots/screenshot_files.h"

namespace game {
namespace fs = std::filesystem;
using engine::GameObject;

namespace {
// Why: a folder full of broken files must not flood the log; the rest are counted.
constexpr int kSkipLinesShown = 10;

}  // namespace

GalleryManager::GalleryManager() : scan(std::make_unique<GalleryScan>()) {}

GalleryManager::GalleryManager(const GalleryManager& o)
    : engine::Component(o),
      contentParent(o.contentParent),
      contentTemplate(o.contentTemplate),
      previewImage(o.previewImage),
      galleryLoading(o.galleryLoading),
      previewBackdrop(o.previewBackdrop),
      deleteAllQuestion(o.deleteAllQuestion),
      deleteAllQuestionText(o.deleteAllQuestionText),
      imageToDelete(o.imageToDelete),
      thumbnailsPerFrame(o.thumbnailsPerFrame),
      thumbnailSide(o.thumbnailSide),
      scan(std::make_unique<GalleryScan>()) {}

GalleryManager::~GalleryManager() = default;

void GalleryManager::Start() {
  started = true;
  needsBuild = true;
  StartCoroutine(GetData());
}

void GalleryManager::OnEnable() {
  // Why: closing the panel stops its routines; a build that had not reached the listing yet
  // (the first one, or the rebuild after a delete) would otherwise never come.
  if (started && needsBuild && !gettingData) StartCoroutine(GetData());
}

void GalleryManager::OnDisable() {
  gettingData = false;  // routines stop with the panel
  if (deleting) {
    deleting = false;
    needsBuild = true;
  }
}

void GalleryManager::Update() {
  // The thumbnails first: a scan delivered now makes its first ones itself, within this
  // frame's budget.
  if (nextThumbnail >= 0) MakeThumbnails(thumbnailsPerFrame);
  scan->Poll();
}

void GalleryManager::LateUpdate() {
  // Why: other controls (a back key, a panel switch) may hide the preview object directly; a
  // backdrop left behind would dim and block the gallery with nothing to close it.
  engine::Image* preview = previewImage.Get();
  GameObject* backdrop = previewBackdrop.Get();
  if (!preview || !backdrop || backdrop->activeSelf() == preview->gameObject()->activeSelf()) return;
  backdrop->SetActive(preview->gameObject()->activeSelf());
  if (backdrop->activeSelf()) RaisePreview();
}

engine::Routine GalleryManager::GetData() {
  gettingData = true;
  ShowLoading(true);
  for (int k = 0; k < 3; ++k) co_await engine::WaitForEndOfFrame();
  gettingData = false;
  // The indicator stays up until the thumbnails are there (CreateContent hides it), since the
  // listing now takes a few frames instead of stalling one.
  InitializeGallery();
}

void GalleryManager::InitializeGallery() {
  needsBuild = false;
  StopBuilding();
  ++buildCount;
  const fs::path folder = ScreenshotFiles::Folder();
  if (folder.empty()) {
    engine::Log("Gallery: no data folder, nothing to list");
    pictures.clear();
    ShowLoading(false);
    return;
  }
  skipped = 0;
  listed = false;
  scan->Start(
      folder, [this](std::vector<GalleryScan::Entry> entries) { AddListed(std::move(entries)); },
      [this](const std::string& listingError) {
        if (!listingError.empty()) engine::Log("Gallery: " + listingError);
        if (skipped > kSkipLinesShown)
          engine::Log("Gallery: skipped " + std::to_string(skipped - kSkipLinesShown) +
                      " more files that are not pictures");
        if (!listed) pictures.clear();  // nothing at all was listed
        if (pictures.empty()) {
          ShowLoading(false);
          return;
        }
        if (nextThumbnail < 0 || nextThumbnail >= static_cast<int>(pictures.size())) FinishContent();
      });
}

void GalleryManager::AddListed(std::vector<GalleryScan::Entry> entries) {
  if (!listed) {
    // The first files of a new listing replace the old pictures; the names go with the first
    // picture (a listing of no picture keeps the old names).
    listed = true;
    pictures.clear();
  }
  const std::string tag = "g" + std::to_string(buildCount);
  for (GalleryScan::Entry& e : entries) {
    if (!e.ok) {
      if (++skipped <= kSkipLinesShown)
        engine::Log("Gallery: skipped " + ScreenshotFiles::Printable(e.fileName) + ": " + e.problem);
      continue;
    }
    engine::Sprite s;
    s.image = engine::DataImageName(e.fileName, tag);
    s.pixelSize = e.size;
    s.pixelsPerUnit = 1;
    if (pictures.empty()) fileNames.clear();
    pictures.push_back(std::move(s));
    fileNames.push_back(std::move(e.fileName));
  }
  if (nextThumbnail < 0 && !pictures.empty()) CreateContent();
}

void GalleryManager::CreateContent() {
  if (!contentParent || !contentTemplate) {
    engine::Log("Gallery: no thumbnail list or template in the scene");
    FinishContent();
    return;
  }
  nextThumbnail = 0;
  MakeThumbnails(thumbnailsPerFrame);
}

void GalleryManager::MakeThumbnails(int count) {
  GameObject* parent = contentParent.Get();
  GameObject* templ = contentTemplate.Get();
  if (!parent || !templ) {
    FinishContent();
    return;
  }
  engine::Ref<GalleryManager> self(this);
  const std::string tag = "g" + std::to_string(buildCount);
  for (int made = 0; made < count && nextThumbnail < static_cast<int>(pictures.size()); ++made) {
    const int i = nextThumbnail++;
    GameObject* thumb = GameObject::Instantiate(templ, parent);
    thumb->SetActive(true);
    if (auto* img = thumb->GetComponent<engine::Image>()) {
      // Why: a reduced copy per thumbnail keeps a long gallery's pictures small in memory;
      // the preview still shows pictures[i] at full size.
      engine::Sprite s = pictures[i];
      if (i < static_cast<int>(fileNames.size())) s.image = engine::DataImageName(fileNames[i], tag, thumbnailSide);
      img->sprite = s;
      img->preserveAspect = true;
    }
    if (auto* b = thumb->GetComponent<engine::Button>())
      b->onClick.AddListener([self, i] {
        if (GalleryManager* g = self.Get()) g->ButtonListener(i);
      });
  }
  // Why not before the listing ends: more files may still come.
  if (!scan->Running() && nextThumbnail >= static_cast<int>(pictures.size())) FinishContent();
}

void GalleryManager::FinishContent() {
  nextThumbnail = -1;
  ShowLoading(false);
}

void GalleryManager::ButtonListener(int i) {
  if (i < 0 || i >= static_cast<int>(pictures.size()) || !pictures[i].IsSet()) return;
  imageToDelete = i;
  AudioManager::PlayButtonSound();
  if (engine::Image* preview = previewImage.Get()) {
    preview->sprite = pictures[i];
    preview->preserveAspect = true;
  }
  ShowPreview(true);
}

void GalleryManager::ClosePreview() {
  AudioManager::PlayButtonSound();
  ShowPreview(false);
}

void GalleryManager::DeleteSingleScreenshot() {
  if (deleting) return;  // a second press during the confirmation deletes nothing more
  StartCoroutine(DeleteSequence());
}

engine::Routine GalleryManager::DeleteSequence() {
  deleting = true;
  needsBuild = true;
  ClearPreview();
  StopBuilding();
  DestroyThumbnails();
  ShowPreview(false);
  bool failed = false;
  const fs::path folder = ScreenshotFiles::Folder();
  if (!folder.empty() && imageToDelete >= 0 && imageToDelete < static_cast<int>(fileNames.size())) {
    const fs::path file = folder / fileNames[imageToDelete];
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::remove(file, ec) && ec) {
      failed = true;
      engine::Log("Gallery: cannot delete " + ScreenshotFiles::Printable(fileNames[imageToDelete]) + ": " +
                  ec.message());
    }
  }
  // Why: saying "deleted" about a file that is still there would report a failure as success.
  if (failed) PopupManager::ShowPopup("Not Deleted", "The Screenshot Could Not Be Deleted.");
  else PopupManager::ShowPopup("Deleted", "Screenshot Has Been Deleted!");
  co_await engine::WaitForSeconds(0.5f);
  for (engine::Sprite& s : pictures) s = engine::Sprite{};
  deleting = false;
  StartCoroutine(GetData());
}

void GalleryManager::DeleteAllScreenshots() {
  const fs::path folder = ScreenshotFiles::Folder();
  // Why the folder, not the list: delete-all removes what is there now, listed or not yet.
  const std::size_t looks = folder.empty() ? 0 : ScreenshotFiles::ListPngs(folder).size();
  engine::Text* question = deleteAllQuestionText.Get();
  if (looks == 0 || !deleteAllQuestion.Get() || !question) {
    DeleteEverything();
    return;
  }
  // Why ask: the control sits beside Back, and every photo would go at one slip of a finger.
  question->text = looks == 1 ? "Delete 1 look?" : "Delete all " + std::to_string(looks) + " looks?";
  AudioManager::PlayPopupSound();
  ShowDeleteAllQuestion(true);
}

void GalleryManager::ConfirmDeleteAll() {
  ShowDeleteAllQuestion(false);
  DeleteEverything();
}

void GalleryManager::CancelDeleteAll() {
  AudioManager::PlayButtonSound();
  ShowDeleteAllQuestion(false);
}

void GalleryManager::ShowDeleteAllQuestion(bool on) {
  GameObject* q = deleteAllQuestion.Get();
  if (!q) return;
  q->SetActive(on);
  if (on) q->SetAsLastSibling();
}

void GalleryManager::DeleteEverything() {
  AudioManager::PlayButtonSound();
  // Why: a build still running would go on making thumbnails of files deleted just now.
  StopBuilding();
  ClearPreview();
  // Why: the thumbnails need not match the listing one to one (a build may be half done, or
  // files came or went behind the game's back); every thumbnail goes, whatever exists.
  DestroyThumbnails();
  const fs::path folder = ScreenshotFiles::Folder();
  if (folder.empty()) {
    PopupManager::ShowPopup("Deleted", "All Screenshots Have Been Deleted!");
    return;
  }
  // The files go off the frame loop (a folder may hold thousands); the confirmation follows.
  scan->RemoveAll(folder, [this](GalleryScan::Removal r) {
    if (!r.listingError.empty()) engine::Log("Gallery: " + r.listingError);
    const int failures = static_cast<int>(r.failures.size());
    for (int k = 0; k < failures && k < kSkipLinesShown; ++k) engine::Log("Gallery: cannot delete " + r.failures[k]);
    if (failures > kSkipLinesShown)
      engine::Log("Gallery: " + std::to_string(failures - kSkipLinesShown) + " more files could not be deleted");
    ClearPreview();
    if (failures == 0) {
      PopupManager::ShowPopup("Deleted", "All Screenshots Have Been Deleted!");
      return;
    }
    // Why: saying "all deleted" while files remain would report a failure as success; the
    // survivors are shown again.
    PopupManager::ShowPopup("Not Deleted", "Some Screenshots Could Not Be Deleted.");
    needsBuild = true;
    if (gameObject()->activeInHierarchy() && !gettingData) StartCoroutine(GetData());
  });
}

bool GalleryManager::Busy() const {
  return scan->Running() || scan->Removing() || nextThumbnail >= 0 || gettingData || deleting;
}

int GalleryManager::ThumbnailCount() const {
  GameObject* parent = contentParent.Get();
  if (!parent) return 0;
  int n = 0;
  for (const auto& ch : parent->Children())
    if (!ch->IsDestroyed()) ++n;
  return n;
}

void GalleryManager::StopBuilding() {
  scan->Cancel();
  nextThumbnail = -1;
}

void GalleryManager::DestroyThumbnails() {
  GameObject* parent = contentParent.Get();
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) GameObject::Destroy(parent->GetChild(i));
}

void GalleryManager::ShowLoading(bool on) { engine::SetActive(galleryLoading, on); }

void GalleryManager::ShowPreview(bool on) {
  // The backdrop is never up without a preview above it.
  engine::Image* preview = previewImage.Get();
  engine::SetActive(previewBackdrop, on && preview);
  if (!preview) return;
  preview->gameObject()->SetActive(on);
  if (on) RaisePreview();
}

void GalleryManager::RaisePreview() {
  // Why: controls added to the panel after the preview (its own "Back") would draw over the
  // backdrop and take presses; the modal pair goes on top, backdrop first.
  if (GameObject* backdrop = previewBackdrop.Get()) backdrop->SetAsLastSibling();
  if (engine::Image* preview = previewImage.Get()) preview->gameObject()->SetAsLastSibling();
}

void GalleryManager::ClearPreview() {
  if (engine::Image* preview = previewImage.Get()) preview->sprite = engine::Sprite{};
}

void GalleryManager::Reflect(engine::FieldVisitor& v) {
  v.Reference("contentParent", contentParent);
  v.Reference("contentTemplate", contentTemplate);
  v.Reference("previewImage", previewImage);
  v.Reference("galleryLoading", galleryLoading);
  v.Reference("previewBackdrop", previewBackdrop);
  v.Reference("deleteAllQuestion", deleteAllQuestion);
  v.Reference("deleteAllQuestionText", deleteAllQuestionText);
  v.Int("imageToDelete", imageToDelete);
  v.Int("thumbnailsPerFrame", thumbnailsPerFrame);
  v.Int("thumbnailSide", thumbnailSide);
  // Read-only views for the dump.
  int pictureCount = static_cast<int>(pictures.size());
  v.Int("pictureCount", pictureCount);
  std::string names;
  for (size_t i = 0; i < fileNames.size(); ++i) names += (i ? "\n" : "") + fileNames[i];
  v.String("fileNames", names);
  int thumbnails = ThumbnailCount();
  v.Int("thumbnailCount", thumbnails);
  bool busy = Busy();
  v.Bool("busy", busy);
}

}  // namespace game
