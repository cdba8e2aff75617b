#pragma once
// The services the game reaches outside the scene tree, set up once by the app for the
// whole run: the data folder, configuration overrides, the renderer used for captures, and
// whatever each area registers (network pumps, simulated ad networks).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace game {

class AppServices {
 public:
  AppServices(std::filesystem::path dataDir, std::vector<std::string> settingOverrides);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // The persistent data folder (screenshots, caches, preferences).
  static const std::filesystem::path& DataDir();
  // "key=value" overrides given on the command line.
  static const std::vector<std::string>& SettingOverrides();
  // The renderer that can capture the current frame (window, or off-screen headless); may be null.
  static engine::Renderer* CaptureRenderer();
  void SetCaptureRenderer(engine::Renderer* r);
};

}  // namespace game
