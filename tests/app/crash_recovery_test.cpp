// The game is killed (SIGKILL, as a crash or a power cut) a second after the player did
// something that changes what is saved; the next launch carries on from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using testsupport::RunScenario;
using testsupport::RunScenarioAndKill;
using testsupport::TempDir;

constexpr int kKilled = 128 + 9;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path Shot(const TempDir& dir, int n) {
  return fs::path(dir.Path()) / ("Dressup Game Screenshot " + std::to_string(n) + ".png");
}

// A City match played to its result and captured; the viewer shows the capture.
const std::string kCapturedMatch = std::string(testsupport::kCityMatchToResult) + testsupport::kCaptureIntoViewer;

TEST(CrashRecovery, AKillAfterSavingAPhotoKeepsItsNumberSoTheNextCaptureDoesNotOverwriteIt) {
  TempDir dir;
  auto killed = RunScenarioAndKill(kCapturedMatch + "tap SaveScreenshot\necho saved\nwait 86400\n", dir.Path(),
                                   "saved");
  ASSERT_EQ(killed.exitCode, kKilled) << killed.output;
  const std::string saved = Bytes(Shot(dir, 0));
  ASSERT_FALSE(saved.empty());

  auto next = RunScenario(kCapturedMatch, dir.Path());
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(next.dump["prefs"]["ScreenshotIndex"], 1);
  EXPECT_TRUE(fs::exists(Shot(dir, 1)));
  EXPECT_EQ(Bytes(Shot(dir, 0)), saved);
}

TEST(CrashRecovery, AKillAfterMakingAProfileKeepsTheNameAndTheAvatar) {
  TempDir dir;
  auto killed = RunScenarioAndKill(R"(wait-scene TutorialMenu 10
frames 2
type playerName Mia
tap SelectAvatar4
tap SavePlayerInfo
expect-pref PlayerName Mia
echo profile made
wait 86400
)",
                                   dir.Path(), "profile made");
  ASSERT_EQ(killed.exitCode, kKilled) << killed.output;

  auto next = RunScenario("frames 2\n", dir.Path());
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(next.dump["prefs"]["PlayerName"], "Mia");
  EXPECT_EQ(next.dump["prefs"]["PlayerAvatar"], 4);
}

TEST(CrashRecovery, TemporaryFilesAKilledRunLeftAreRemovedAtTheNextStart) {
  TempDir dir;
  const char* left[] = {".prefs.json.part", "prefs.json.tmp", ".Dressup Game Screenshot 0.png.part"};
  for (const char* name : left) std::ofstream(fs::path(dir.Path()) / name) << "half written";
  auto r = RunScenario("frames 1\n", dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* name : left) EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / name)) << name;
}

}  // namespace
