#include "game/screenshots/configured_services.h"

#include <memory>

#include "engine/data_image.h"
#include "engine/log.h"
#include "platform/desktop_gallery_saver.h"
#include "platform/recording_gallery_saver.h"
#include "platform/recording_share_sheet.h"
#include "platform/recording_url_opener.h"
#include "platform/services.h"

namespace game {

void ConfigureScreenshotServices(const std::filesystem::path& dataDir) {
  engine::SetDataImageFolder(dataDir);
  const platform::Settings& s = platform::Services::GetSettings();
  if (s.Get("urlOpener") == "record") platform::Services::SetUrlOpener(std::make_unique<platform::RecordingUrlOpener>());
  if (s.Get("shareSheet") == "record")
    platform::Services::SetShareSheet(std::make_unique<platform::RecordingShareSheet>());
  if (s.Get("gallerySaver") == "record") {
    platform::Services::SetGallerySaver(std::make_unique<platform::RecordingGallerySaver>());
  } else if (s.Has("picturesDir")) {
    const std::filesystem::path dir = s.Get("picturesDir");
    if (dir.is_absolute()) platform::Services::SetGallerySaver(std::make_unique<platform::DesktopGallerySaver>(dir));
    else engine::Log("Settings: picturesDir must be an absolute path; using the user's pictures folder");
  }
}

}  // namespace game
