/*
 * Keeps the run's start-up values in file-local variables, so the static getters work without an
 * object at hand; until the constructor has run they give an empty path, an empty list and null.
 */
#include "game/app_services.h"

namespace game {
namespace {
std::filesystem::path dataDir;
std::vector<std::string> overrides;
engine::Renderer* capture = nullptr;
}  // namespace

AppServices::AppServices(std::filesystem::path dir, std::vector<std::string> settingOverrides) {
  dataDir = std::move(dir);
  overrides = std::move(settingOverrides);
}

AppServices::~AppServices() { capture = nullptr; }

const std::filesystem::path& AppServices::DataDir() { return dataDir; }
const std::vector<std::string>& AppServices::SettingOverrides() { return overrides; }
engine::Renderer* AppServices::CaptureRenderer() { return capture; }
void AppServices::SetCaptureRenderer(engine::Renderer* r) { capture = r; }

}  // namespace game
