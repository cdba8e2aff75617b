#pragma once
// The application: options, the data folder, preferences, the world with the game's build
// list, and the frame loop over a window or the headless backend.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  std::string dataDir;                    // empty: the user's data folder
  std::optional<uint64_t> seed;           // empty: a fresh seed each launch
  std::string script;                     // scenario file, "-" for standard input
  std::string dumpOnExit;                 // write a dump here when the run ends
  std::string contentDir;                 // empty: found beside the program (engine/content.h)
  std::vector<std::string> settings;      // "key=value" overrides of content/config/settings.json
  std::string frameStats;                 // write each frame's work time here at exit
  std::string record;                     // write the session here as a script that replays it
  int shotWidth = 540, shotHeight = 960;  // headless: the pixel size shots are drawn at
  int windowWidth = 0, windowHeight = 0;  // the window's size (0: the design size, fitting the screen)
};

// Reads "WIDTHxHEIGHT" (each from 1, up to 4320x7680); false for anything else.
bool ParseShotSize(const std::string& text, int& width, int& height);

// The exit code of a run that found another running copy of the game using its data folder.
inline constexpr int kExitFolderInUse = 3;

// Runs the game; returns the process exit code (0 done, 1 expectation failed, 2 bad input,
// kExitFolderInUse).
int RunGame(const AppOptions& options);

// Every scenario script command with its arguments and a line of help.
std::string ScriptHelp();

// The script the headless run plays when no script is given.
const char* DemoScript();

}  // namespace app
