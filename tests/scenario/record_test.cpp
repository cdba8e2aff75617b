// --record: a headless session written as a script replays to the very same state; replaying
// a replay writes the same script again; a recording cut off by SIGKILL mid-match replays up
// to its last line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/program_run.h"
#include "support/scenario.h"

using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {

// The recording's lines after its comment header.
std::string Body(const std::string& recording) {
  std::string body;
  std::istringstream in(recording);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("#", 0) != 0) body += line + "\n";
  return body;
}

std::string Differences(const nlohmann::json& a, const nlohmann::json& b) {
  return nlohmann::json::diff(a, b).dump().substr(0, 2000);
}

// A new profile and a City match: typing, taps on avatars, tabs and items, a makeup drag held over
// two commands, the back key there and back, the application paused and resumed, a scripted
// ad network; the expectations and the dump are left out of the recording.
const std::string kSession = std::string(kPastFirstRun) + R"(pref-set TipPanel int 1
ads admob admobInterstitialID1 fill off
wait-scene Menu 10
frames 2
type playerName Zoë "quoted"
tap SelectAvatar3
tap SavePlayerInfo
tap HidePopup
load City
wait-scene City 10
frames 2
tap GotoContentdressesContent
tap dressesButtonsParent/ItemButton#1/applyButton
expect-active playerCharacter/dresses/dresses1
tap gotoMakeupButton
wait 5
tap GotoContentlipsticksContent
frames 2
drag 100 860 200 500 0.4 hold
drag 200 500 270 420 0.3
back
frames 3
back
pause
wait 0.5
resume
dump
frames 7
)";

TEST(Recording, AHeadlessSessionReplaysToTheSameStateAndReplaysRecordTheSameScript) {
  TempDir dir, data;
  const std::string first = dir.Path() + "/first.rec", second = dir.Path() + "/second.rec";
  auto played = RunScenario(kSession, data.Path(), 5, {"--record", first});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const std::string recording = testsupport::ReadFile(first);
  EXPECT_NE(recording.find("\nseed 5\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("# Replay: dressup --headless --data-dir EMPTY_FOLDER --script THIS_FILE"),
            std::string::npos);
  for (const char* acted : {"\ntype playerName Zoë \"quoted\"\n", "\nads admob admobInterstitialID1 fill off\n",
                            "\nload City\n", "\ninput back\n", "\ninput pause\n", "\ninput resume\n"})
    EXPECT_NE(recording.find(acted), std::string::npos) << "no " << acted << " in\n" << recording;
  for (const char* left : {"expect-active", "dump", "wait ", "tap ", "drag "})
    EXPECT_EQ(Body(recording).find(left), std::string::npos) << left << " was recorded";

  TempDir replayData;
  auto replayed = RunScenario(recording, replayData.Path(), 77, {"--record", second});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_TRUE(nlohmann::json::diff(played.dump, replayed.dump).empty()) << Differences(played.dump, replayed.dump);
  // The replay's recording differs only in its first line: the seed of its own command line.
  const std::string again = Body(testsupport::ReadFile(second));
  EXPECT_EQ(again.substr(0, again.find('\n')), "seed 77");
  EXPECT_EQ(again.substr(again.find('\n') + 1), Body(recording)) << "a replay recorded a different session";
}

TEST(Recording, APlayerWithProgressReplaysFromTheSamePreferencesInAnEmptyFolder) {
  TempDir data, dir, replayData;
  // The first run leaves a profile and coins; the recorded second run starts from them.
  ASSERT_EQ(RunScenario(std::string(kPastFirstRun) +
                            "pref-set TotalCash int 1200\n"
                            "pref-set PlayerName string \"  spaced  \"\npref-set Quote string \"in quotes\"\n",
                        data.Path())
                .exitCode,
            0);
  const std::string rec = dir.Path() + "/progress.rec";
  auto played = RunScenario("wait-scene Menu 10\nframes 3\n", data.Path(), 3, {"--record", rec});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  auto replayed = RunScenario(testsupport::ReadFile(rec), replayData.Path(), 3);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(replayed.dump["prefs"]["TotalCash"], 1200);
  EXPECT_EQ(replayed.dump["prefs"]["PlayerName"], "  spaced  ");
  EXPECT_TRUE(nlohmann::json::diff(played.dump, replayed.dump).empty()) << Differences(played.dump, replayed.dump);
}

TEST(Recording, ARecordingCutOffByAKillMidMatchReplaysUpToItsLastLine) {
  TempDir dir, data;
  const std::string script = dir.Path() + "/long.txt", rec = dir.Path() + "/cut.rec";
  std::ofstream(script)
      << kPastFirstRun
      << "pref-set TipPanel int 1\nload City\nwait-scene City 10\n"
         "frames 2\ntap GotoContentdressesContent\ntap dressesButtonsParent/ItemButton#1/applyButton\n"
         "tap GotoContenthairContent\ntap hairButtonsParent/ItemButton#1/applyButton\n"
         "pref-set Reached string hair\nwait 86400\n";
  const pid_t game = testsupport::StartProgram(
      {DRESSUP_BINARY, "--headless", "--seed", "4", "--data-dir", data.Path(), "--script", script, "--record", rec},
      testsupport::ThisEnvironment(), dir.Path() + "/out.txt");
  ASSERT_GT(game, 0);
  // Killed once the match has gone on for a few seconds of game time after the last pick.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string cut;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline && waitpid(game, &status, WNOHANG) == 0) {
    cut = testsupport::ReadFile(rec);
    const size_t reached = cut.find("pref-set Reached string hair\n");
    if (reached != std::string::npos && std::count(cut.begin() + reached, cut.end(), '\n') > 4) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (kill(game, SIGKILL) == 0) waitpid(game, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed: "
                                   << testsupport::ReadFile(dir.Path() + "/out.txt");
  cut = testsupport::ReadFile(rec);
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut.back(), '\n') << "the recording ends in the middle of a line";

  TempDir replayData;
  auto replayed = RunScenario(cut, replayData.Path());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(replayed.dump["scene"], "City");
  EXPECT_EQ(replayed.dump["prefs"]["Reached"], "hair");
  const auto& objects = replayed.dump["objects"];
  for (const char* worn : {"playerCharacter/dresses/dresses1", "playerCharacter/hair/hair1"})
    EXPECT_NE(std::find(objects.begin(), objects.end(), worn), objects.end()) << worn << " is not worn";
  // Every frame the cut recording counts after the last pick is played: against a replay that
  // stops at the pick, the game time is longer by exactly those frames.
  const size_t pick = cut.find("pref-set Reached string hair\n") + std::string("pref-set Reached string hair\n").size();
  int framesAfter = 0;
  std::istringstream rest(cut.substr(pick));
  for (std::string line; std::getline(rest, line);)
    if (line.rfind("frames ", 0) == 0) framesAfter += std::stoi(line.substr(7));
  EXPECT_GT(framesAfter, 0);
  TempDir pickData;
  auto atPick = RunScenario(cut.substr(0, pick), pickData.Path());
  ASSERT_EQ(atPick.exitCode, 0) << atPick.output;
  EXPECT_NEAR(replayed.dump["time"].get<double>() - atPick.dump["time"].get<double>(), framesAfter / 60.0, 1e-6);
}

// A recording that cannot be written, or that would replace the script being played (named
// the same, another way or through a link), refuses the run in one line; the script stays.
TEST(Recording, ARecordingThatCannotBeWrittenOrWouldReplaceTheScriptRefusesTheRun) {
  namespace fs = std::filesystem;
  TempDir work;
  const std::string script = work.Path() + "/play.txt";
  std::ofstream(script) << "frames 1\n";
  fs::create_directory_symlink(work.Path(), work.Path() + "/linked");
  fs::create_symlink(script, work.Path() + "/link.txt");
  fs::create_hard_link(script, work.Path() + "/hard.txt");
  const std::string replaces = " names the script being played (" + script + "); record to another file\n";
  struct Case {
    std::string record, error;
  };
  const Case cases[] = {
      {work.Path() + "/no/such/folder/x.rec", "cannot write the recording " + work.Path() + "/no/such/folder/x.rec"},
      {script, "dressup: --record " + script + replaces},
      {work.Path() + "/./play.txt", "dressup: --record " + work.Path() + "/./play.txt" + replaces},
      {work.Path() + "/linked/play.txt", "dressup: --record " + work.Path() + "/linked/play.txt" + replaces},
      {work.Path() + "/link.txt", "dressup: --record " + work.Path() + "/link.txt" + replaces},
      {work.Path() + "/hard.txt", "dressup: --record " + work.Path() + "/hard.txt" + replaces},
  };
  for (const Case& c : cases) {
    TempDir data;
    auto r = testsupport::RunGame(
        {"--headless", "--seed", "1", "--data-dir", data.Path(), "--script", script, "--record", c.record});
    EXPECT_EQ(r.exitCode, 2) << c.record;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(testsupport::ReadFile(script), "frames 1\n") << c.record;
    if (c.error.find(replaces) != std::string::npos) {
      EXPECT_EQ(r.err, c.error) << "one line, before anything else";
      EXPECT_TRUE(fs::is_empty(data.Path())) << "nothing written: " << c.record;
    }
  }
}

}  // namespace
