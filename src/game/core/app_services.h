#pragma once
// The services the game reaches outside the scene tree, set up once by the app for the
// whole run: the data folder, configuration overrides, the renderer used for captures, and
// whatever each area registers (network pumps, simulated ad networks).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace game {

// How the app was started. Headless runs are deterministic in game time (background file work
// is finished before the frame that polls it); only the window with the player's own data
// folder may copy pictures into the user's pictures folder.
struct RunMode {
  bool headless = false;          // no window: scripted or demo runs
  bool playerDataFolder = false;  // the default data folder (no --data-dir given)
};

// Areas read the run's facts through the statics below. Why the members are defined in
// scenes/app_services.cpp: making it also installs the areas' own services (the screenshot
// services, the ad stand-ins), which only the top of the game may reach.
class AppServices {
 public:
  AppServices(std::filesystem::path dataDir, std::vector<std::string> settingOverrides, RunMode mode = {});
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // The persistent data folder (screenshots, caches, preferences).
  static const std::filesystem::path& DataDir();
  // The renderer that can capture the current frame (window, or off-screen headless); may be null.
  static engine::Renderer* CaptureRenderer();
  void SetCaptureRenderer(engine::Renderer* r);
};

}  // namespace game
