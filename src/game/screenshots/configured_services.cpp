#include "game/screenshots/configured_services.h"

#include <memory>

#include "engine/data_image.h"
#include "engine/log.h"
#include "platform/default_services.h"
#include "platform/desktop_gallery_saver.h"
#include "platform/recording_gallery_saver.h"
#include "platform/recording_share_sheet.h"
#include "platform/recording_url_opener.h"
#include "platform/services.h"

namespace game {

std::filesystem::path DataFolderPictures(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return {};
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(dataDir, ec);
  return ec ? std::filesystem::path() : dir / "Pictures";
}

void ConfigureScreenshotServices(const std::filesystem::path& dataDir, const RunMode& mode) {
  engine::SetDataImageFolder(dataDir);
  const platform::Settings& s = platform::Services::GetSettings();
  // Why headless records: a test or a replay must not open a browser or an image viewer on the
  // tester's desktop, and a replayed share must answer the same every time.
  if (mode.headless || s.Get("urlOpener") == "record")
    platform::Services::SetUrlOpener(std::make_unique<platform::RecordingUrlOpener>());
  if (mode.headless || s.Get("shareSheet") == "record")
    platform::Services::SetShareSheet(std::make_unique<platform::RecordingShareSheet>());
  // Why a page's window run keeps the default: its saves are the player's downloads, and its
  // data folder is always named (the browser's storage), never a test's.
  const bool userPicturesFolder = !mode.headless && (mode.playerDataFolder || platform::DefaultGallerySaverDownloads());
  if (s.Get("gallerySaver") == "record") {
    platform::Services::SetGallerySaver(std::make_unique<platform::RecordingGallerySaver>());
    return;
  }
  const char* fallback = userPicturesFolder ? "the user's pictures folder" : "the data folder's Pictures";
  if (s.Has("picturesDir")) {
    const std::filesystem::path dir = s.Get("picturesDir");
    if (dir.is_absolute()) {
      platform::Services::SetGallerySaver(std::make_unique<platform::DesktopGallerySaver>(dir));
      return;
    }
    engine::Log(std::string("Settings: picturesDir must be an absolute path; using ") + fallback);
  }
  // Why: a scripted or test run saving a look must not fill the player's own pictures folder;
  // its copies stay in the folder it was given, and go away with it. Without a data folder
  // the saver has no folder at all and every save fails with a log line.
  if (!userPicturesFolder)
    platform::Services::SetGallerySaver(std::make_unique<platform::DesktopGallerySaver>(DataFolderPictures(dataDir)));
}

}  // namespace game
