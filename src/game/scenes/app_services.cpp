#include "game/core/app_services.h"

#include "engine/world.h"
#include "game/ads/ad_networks.h"
#include "game/screenshots/configured_services.h"
#include "platform/background_jobs.h"
#include "platform/services.h"

namespace game {
namespace {
std::filesystem::path dataDir;
engine::Renderer* capture = nullptr;
int servicesPump = -1;
}  // namespace

AppServices::AppServices(std::filesystem::path dir, std::vector<std::string> settingOverrides, RunMode mode) {
  dataDir = std::move(dir);
  platform::BackgroundJobs::SetFinishBeforePoll(mode.headless);
  // The platform services see the run's data folder and the command line's settings, and
  // deliver their callbacks (HTTP results, share outcomes) once a frame on the frame loop.
  platform::Services::SetDataFolder(platform::DataFolder::Resolve(dataDir));
  platform::Services::GetSettings().ApplyOverrides(settingOverrides);
  // Recording stand-ins by run mode and setting, data pictures, the pictures folder by run mode.
  ConfigureScreenshotServices(dataDir, mode);
  servicesPump = engine::World::Get().AddPump([] { platform::Services::Poll(); });
  AdNetworks::Install(engine::World::Get());  // the desktop ad stand-ins, pumped once a frame
}

AppServices::~AppServices() {
  AdNetworks::Uninstall();
  platform::BackgroundJobs::SetFinishBeforePoll(false);
  capture = nullptr;
  engine::World::Get().RemovePump(servicesPump);
  servicesPump = -1;
}

const std::filesystem::path& AppServices::DataDir() { return dataDir; }
engine::Renderer* AppServices::CaptureRenderer() { return capture; }
void AppServices::SetCaptureRenderer(engine::Renderer* r) { capture = r; }

}  // namespace game
