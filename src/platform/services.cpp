/*
 * Keeps one slot for each platform service and hands out references to what the slots hold. A
 * getter fills an empty slot on first use, a setter overwrites its slot, and both reach the slots
 * through S(). Overwriting or resetting a slot ends the old object's life, so callers should ask
 * the getter again rather than keep a reference.
 */
#include "platform/services.h"

#include <optional>

#include "engine/content.h"
#include "platform/default_services.h"

namespace platform {
namespace {

// An empty pointer or optional means "not created yet"; the getters test just that.
struct Slots {
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<ShareSheet> shareSheet;
  std::unique_ptr<GallerySaver> gallerySaver;
  std::unique_ptr<HttpClient> httpClient;
  std::unique_ptr<Permissions> permissions;
  std::optional<Settings> settings;
  std::optional<DataFolder> dataFolder;
};

// The static is built on the first call, so start-up code in another source file can use the
// services in any order.
Slots& S() {
  static Slots slots;
  return slots;
}

}  // namespace

UrlOpener& Services::GetUrlOpener() {
  auto& p = S().urlOpener;
  if (!p) p = MakeDefaultUrlOpener();
  return *p;
}
void Services::SetUrlOpener(std::unique_ptr<UrlOpener> opener) { S().urlOpener = std::move(opener); }

ShareSheet& Services::GetShareSheet() {
  auto& p = S().shareSheet;
  // This also settles the data folder. The path is passed once, so SetDataFolder has to come
  // before the first share.
  if (!p) p = MakeDefaultShareSheet(GetDataFolder().Path() / "shared");
  return *p;
}
void Services::SetShareSheet(std::unique_ptr<ShareSheet> sheet) { S().shareSheet = std::move(sheet); }

GallerySaver& Services::GetGallerySaver() {
  auto& p = S().gallerySaver;
  if (!p) p = MakeDefaultGallerySaver();
  return *p;
}
void Services::SetGallerySaver(std::unique_ptr<GallerySaver> saver) { S().gallerySaver = std::move(saver); }

HttpClient& Services::GetHttpClient() {
  auto& p = S().httpClient;
  if (!p) p = MakeDefaultHttpClient();
  return *p;
}
void Services::SetHttpClient(std::unique_ptr<HttpClient> client) { S().httpClient = std::move(client); }

Permissions& Services::GetPermissions() {
  auto& p = S().permissions;
  if (!p) p = std::make_unique<DesktopPermissions>();
  return *p;
}
void Services::SetPermissions(std::unique_ptr<Permissions> permissions) { S().permissions = std::move(permissions); }

Settings& Services::GetSettings() {
  auto& s = S().settings;
  if (!s) {
    // The slot counts as filled even if the load fails, so a missing file leaves empty settings
    // and is not tried again.
    s.emplace();
    s->LoadFile(engine::ContentPath("config/settings.json"));
  }
  return *s;
}
void Services::SetSettings(Settings settings) { S().settings = std::move(settings); }

const DataFolder& Services::GetDataFolder() {
  auto& d = S().dataFolder;
  if (!d) d = DataFolder::Resolve({});
  return *d;
}
void Services::SetDataFolder(DataFolder folder) { S().dataFolder = std::move(folder); }

void Services::Poll() {
  // Each slot is tested at its turn: a share sheet first created by an HTTP callback is already
  // polled in the same frame.
  Slots& s = S();
  if (s.httpClient) s.httpClient->Poll();
  if (s.urlOpener) s.urlOpener->Poll();
  if (s.shareSheet) s.shareSheet->Poll();
  if (s.gallerySaver) s.gallerySaver->Poll();
}

// Overrides applied to the old settings are lost too, as the next getter starts from the file.
void Services::Reset() {
  Slots& s = S();
  s.urlOpener.reset();
  s.shareSheet.reset();
  s.gallerySaver.reset();
  s.httpClient.reset();
  s.permissions.reset();
  s.settings.reset();
  s.dataFolder.reset();
}

}  // namespace platform
