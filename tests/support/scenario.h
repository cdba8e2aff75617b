#pragma once
// Runs the real game binary headless on a scenario script, in a fresh data folder, and
// returns what it did: the exit code, its output and the final dump.
#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

struct ScenarioResult {
  int exitCode = -1;
  std::string output;   // stdout and stderr together
  nlohmann::json dump;  // the state when the run ended (empty when none was written)
};

// Script steps many scenarios share.
#define DRESSUP_PAST_FIRST_RUN "pref-set FirstTime int 1\n"
// The first run is over (the first match was scored): a launch opens "Menu", not the
// tutorial menu.
inline constexpr const char* kPastFirstRun = DRESSUP_PAST_FIRST_RUN;
// A returning player's menu with no ads on screen: past the first run, the profile "Mia",
// the menu open and started.
inline constexpr const char* kMenuWithoutAds =
    "ads * * fill off\n" DRESSUP_PAST_FIRST_RUN
    "pref-set PlayerName string Mia\nload Menu\nwait-scene Menu 5\nframes 2\n";
// A City match played to its result with no ads on screen (the player has a profile and has
// seen the tips), and a capture of that result opened in the photo viewer.
inline constexpr const char* kCityMatchToResult = "ads * * fill off\n" DRESSUP_PAST_FIRST_RUN R"(pref-set TipPanel int 1
pref-set PlayerName string Mia
load City
wait-scene City 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
)";
#undef DRESSUP_PAST_FIRST_RUN
inline constexpr const char* kCaptureIntoViewer = R"(tap CaptureScreenshot
wait-active Canvas/capturedImageHolder 3
)";

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path; }

 private:
  std::string path;
};

// A content folder like the game's own (tests/../content) except for the files given
// (content-relative path -> bytes); everything else links to the real content. Pass its
// Path() with --content. Removed when the object goes.
class PatchedContent {
 public:
  explicit PatchedContent(const std::vector<std::pair<std::string, std::string>>& files);
  const std::string& Path() const { return dir.Path(); }

 private:
  TempDir dir;
};

// What a run of the game printed, standard output and error apart.
struct GameRun {
  int exitCode = -1;
  std::string out, err;
};
// Runs the game with exactly `args` (those after the program's name); its standard output goes
// to `stdoutPath` when one is given (out is then empty).
GameRun RunGame(const std::vector<std::string>& args, const std::string& stdoutPath = "");

// Plays `script` with --headless --seed `seed` --data-dir `dataDir` plus `extraArgs`.
ScenarioResult RunScenario(const std::string& script, const std::string& dataDir, uint64_t seed = 1,
                           const std::vector<std::string>& extraArgs = {});

// The game playing `script` like RunScenario (no dump) beside the test: watched line by line
// until it prints a marker (the script command echo), then killed with SIGKILL, as a crash
// would end it, or collected once it ended by itself. For what two copies, or a copy and a
// tool, do at the same time.
class BackgroundGame {
 public:
  BackgroundGame(const std::string& script, const std::string& dataDir, uint64_t seed = 1);
  ~BackgroundGame();  // kills the game if it still runs
  BackgroundGame(const BackgroundGame&) = delete;
  BackgroundGame& operator=(const BackgroundGame&) = delete;

  // Reads the game's output until a line is `marker` (true), or it ends or 120 s pass (false).
  bool WaitForLine(const std::string& marker);
  // Kills the game now (when it still runs) and collects it; its exit code (137 when killed).
  int Kill();
  // What it printed so far, standard output and error together.
  const std::string& Output() const { return output; }

 private:
  TempDir work;
  pid_t pid = 0;
  int fd = -1;
  int exitCode = -1;
  std::string output;
};

// Plays `script` like RunScenario (no dump); once the game prints the line `marker` (see the
// script command echo) it waits `afterSeconds` of real time and kills the game with SIGKILL,
// as a crash or a power cut would: nothing is saved on the way out. exitCode is 137 then.
ScenarioResult RunScenarioAndKill(const std::string& script, const std::string& dataDir, const std::string& marker,
                                  double afterSeconds = 1.0, uint64_t seed = 1);

}  // namespace testsupport
