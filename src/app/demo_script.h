#pragma once
// The headless demo: what a headless run plays when no script is given, and where it plays.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/game_app.h"

namespace app {

// The seed of the demo when the command line gives none, so every demo replays the same game.
inline constexpr uint64_t kDemoSeed = 20240611;

// Readies the demo's run, which plays a fresh install: in the folder "demo" inside the data
// folder (emptied first; the player's own save is never touched), or right in a --data-dir
// folder that holds no saved game yet. A "demo" folder that no demo made is left alone (the
// demo then uses "demo-2", and so on). Without --seed it uses kDemoSeed. False (with `why`)
// when the demo's folder cannot be made.
bool PrepareDemo(const AppOptions& options, std::filesystem::path& dataDir, uint64_t& seed, std::string& why);

// What the finished demo printed for the player (unless the run writes a dump): what was
// played, the profile and coins it ended with, and where it kept its data. Reads the open
// preference store.
std::string DemoSummary(const std::filesystem::path& dataDir);

}  // namespace app
