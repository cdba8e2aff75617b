// The screenshot flow of the result screen: capture, the viewer, delete, save and share.
//
// Every operation acts on the file numbered "ScreenshotIndex" in the data folder, checks what
// it finds there, and quietly does nothing (one log line) when the file is missing or broken:
// the folder may be read-only or full, and files may be deleted behind the game's back.
#include <filesystem>
#include <optional>

#include "engine/data_image.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/app_services.h"
#include "game/core/counters.h"
#include "game/core/pref_keys.h"
#include "game/match/game_manager.h"
#include "game/screenshots/screenshot_files.h"
#include "game/screenshots/screenshot_share.h"
#include "platform/services.h"

namespace game {
namespace fs = std::filesystem;
using engine::GameObject;
using engine::Preferences;

namespace {
// The image on child 1 of the viewer, which shows the capture; null when the scene has none.
engine::Image* ViewerImage(const engine::Ref<GameObject>& holder) {
  GameObject* h = holder.Get();
  if (!h || h->childCount() < 2) return nullptr;
  return h->GetChild(1)->GetComponent<engine::Image>();
}

int CurrentIndex() { return Preferences::GetInt(keys::kScreenshotIndex); }
}  // namespace

void GameManager::CaptureScreenshot() { StartCoroutine(CaptureScr()); }

engine::Routine GameManager::CaptureScr() {
  engine::SetActive(mainControlsPanel, false);
  engine::SetActive(completePanel, false);
  engine::SetActive(finalizePanel, false);
  co_await engine::WaitForEndOfFrame();
  std::string why;
  bool captured = false;
  // Why the files decide: "ScreenshotIndex" may have been lost (a store that could not be
  // read starts over at 0) while the photos it numbered are still in the folder.
  if (const std::optional<int> n = ScreenshotFiles::FirstFreeNumber(ScreenshotFiles::Folder(), CurrentIndex()); !n) {
    why = "every number from " + std::to_string(CurrentIndex()) + " up is taken";
  } else {
    if (*n != CurrentIndex()) Preferences::SetInt(keys::kScreenshotIndex, *n);
    // Why: headless frames are not drawn, and a window's frame was drawn with the panels
    // still up; the frame is drawn again now that they are hidden, then written. The look is
    // taken without the immediate GUI pass, so an ad's overlay is never part of it.
    captured = ScreenshotFiles::CaptureFrame(AppServices::CaptureRenderer(), engine::World::Get().BuildDrawList(false),
                                             ScreenshotFiles::PathOf(*n), &why);
  }
  if (!captured) engine::Log("Screenshot not captured: " + why);
  co_await engine::WaitForEndOfFrame();
  engine::SetActive(capturingPanel, true);
  co_await engine::WaitForSeconds(1);
  engine::SetActive(capturingPanel, false);
  if (!captured) {
    // Why: an older, unsaved capture under the same number must not be shown as this one;
    // the result screen comes back so the player can try again.
    engine::SetActive(completePanel, true);
    co_return;
  }
  engine::SetActive(captureButton, false);
  ShowCapturedImage();
}

void GameManager::ShowCapturedImage() {
  const int n = CurrentIndex();
  const fs::path file = ScreenshotFiles::PathOf(n);
  engine::Vec2 size;
  std::string why;
  engine::Image* image = ViewerImage(capturedImageHolder);
  if (!ScreenshotFiles::CheckPng(file, &size, &why) || !image) {
    if (!image) why = "the viewer has no picture";
    engine::Log("Screenshot " + ScreenshotFiles::Printable(ScreenshotFiles::FileName(n)) + " cannot be shown: " + why);
    // Why: the capture hid the result screen; without a picture to view the player would be
    // left with no controls at all, so the screen and its capture control come back.
    engine::SetActive(completePanel, true);
    engine::SetActive(captureButton, true);
    return;
  }
  engine::Sprite sprite;
  // A fresh name per showing: the file under this number may have been rewritten since the
  // renderer last drew it.
  sprite.image = engine::DataImageName(file.filename().string(),
                                       "v" + std::to_string(engine::World::Get().FrameCount()));
  sprite.pixelSize = size;
  sprite.pixelsPerUnit = 1;
  image->sprite = sprite;
  engine::SetActive(capturedImageHolder, true);
}

void GameManager::DeleteScreenshot() {
  if (engine::Image* image = ViewerImage(capturedImageHolder)) image->sprite = engine::Sprite{};
  const fs::path file = ScreenshotFiles::PathOf(CurrentIndex());
  std::error_code ec;
  if (!file.empty() && !fs::remove(file, ec) && ec)
    engine::Log("Screenshot " + ScreenshotFiles::Printable(file.filename().string()) + " not deleted: " + ec.message());
  engine::SetActive(capturedImageHolder, false);
  AudioManager::PlayButtonSound();
  engine::SetActive(completePanel, true);
}

void GameManager::SaveScreenshot() {
  AudioManager::PlayButtonSound();
  engine::SetActive(finalizePanel, true);
  engine::SetActive(capturedImageHolder, false);
  const fs::path file = ScreenshotFiles::PathOf(CurrentIndex());
  // A failed copy is logged by the saver; the file stays here in every case.
  if (ScreenshotFiles::IsPlainFile(file))
    platform::Services::GetGallerySaver().SaveImage(file.string(), ScreenshotShare::kAlbum,
                                                    ScreenshotShare::kAlbumFileName);
  else engine::Log("Screenshot " + ScreenshotFiles::Printable(file.filename().string()) + " not saved: no such file");
  // Why saturating: the stored number may be the largest int; the next capture then finds
  // no free number and says so instead of wrapping to a negative one.
  Preferences::SetInt(keys::kScreenshotIndex, SaturatingIncrement(CurrentIndex()));
}

void GameManager::ShareScreenshot() { ScreenshotShare::ShareNewest(); }

}  // namespace game
