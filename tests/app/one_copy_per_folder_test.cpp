// One running game per data folder: a second copy started with the folder of a running one
// says so in one line and ends with its own exit code, touching nothing in the folder; once
// the first is gone (even killed), the folder is free again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/game_app.h"
#include "support/program_run.h"
#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using testsupport::BackgroundGame;
using testsupport::TempDir;

// Every file in the folder with its bytes.
std::map<std::string, std::string> Folder(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = testsupport::ReadFile(entry.path());
  return files;
}

// Waits (up to 30 s) until the running copy has saved `text` in prefs.json.
bool SavedWithin30Seconds(const std::string& dir, const std::string& text) {
  for (int i = 0; i < 300; ++i) {
    if (testsupport::ReadFile(fs::path(dir) / "prefs.json").find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST(OneCopyPerFolder, ASecondCopyIsRefusedAndChangesNothingOfTheFirst) {
  TempDir dir;
  // Why the coins are set once the menu shows: the menu saves values of its own as it opens,
  // and one writer saves in order, so once the coins are on disk the folder holds all the
  // first copy will write while it waits in the menu.
  BackgroundGame first(
      "load Menu\nwait-scene Menu 60\nframes 2\npref-set TotalCash int 1000\nframes 2\necho READY\nwait 86400\n",
      dir.Path());
  ASSERT_TRUE(first.WaitForLine("READY")) << first.Output();
  ASSERT_TRUE(SavedWithin30Seconds(dir.Path(), "\"TotalCash\": 1000")) << first.Output();
  // What a running copy may have in the folder at any moment: a save and a probe half done.
  std::ofstream(fs::path(dir.Path()) / ".prefs.json.Ab12Cd.part") << "the first copy's save in progress";
  std::ofstream(fs::path(dir.Path()) / ".write-probe-Xy34Zw") << "";
  const auto before = Folder(dir.Path());

  const testsupport::TempDir work;
  const std::string script = work.Path() + "/second.txt";
  std::ofstream(script) << "pref-set TotalCash int 2000\nframes 2\n";
  const testsupport::GameRun second = testsupport::RunGame(
      {"--headless", "--data-dir", dir.Path(), "--script", script});
  EXPECT_EQ(second.exitCode, app::kExitFolderInUse) << second.err;
  EXPECT_EQ(second.err, "dressup: the game is already running with the data folder " + dir.Path() +
                            " (close that copy first, or name another folder with --data-dir)\n");
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(Folder(dir.Path()), before);

  // The kernel lets go of a killed holder's lock: the next copy starts and finds the first's
  // state, and now cleans what the first left.
  EXPECT_EQ(first.Kill(), 137);
  auto third = testsupport::RunScenario("frames 2\nexpect-pref TotalCash 1000\n", dir.Path());
  EXPECT_EQ(third.exitCode, 0) << third.output;
  EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / ".prefs.json.Ab12Cd.part"));
  EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / ".write-probe-Xy34Zw"));
}

TEST(OneCopyPerFolder, TheExitCodeIsListedInTheHelp) {
  const testsupport::GameRun help = testsupport::RunGame({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("  3  another copy of the game is already running with the same data folder"),
            std::string::npos)
      << help.out;
}

}  // namespace
