// A session played by hand in the real window (xdotool's synthetic mouse and keyboard on a
// virtual X display: typing a name, taps through the menu into a City match, a lipstick
// dragged onto the lips, the back key) is recorded with --record; replayed headless, twice,
// it reaches exactly the state the window ended in.
#ifdef DRESSUP_HAVE_SDL
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/program_run.h"
#include "support/scenario.h"
#include "support/virtual_display.h"

namespace {

bool Has(const nlohmann::json& list, const std::string& item) {
  for (const auto& e : list)
    if (e == item) return true;
  return false;
}

TEST(WindowRecording, AHandPlayedWindowSessionReplaysHeadlessToTheSameState) {
  const std::string xdotool = testsupport::FindOnPath("xdotool");
  const std::string python = testsupport::FindOnPath("python3");
  if (testsupport::VirtualDisplay::Server().empty() || xdotool.empty() || python.empty())
    GTEST_SKIP() << "needs Xvfb, xdotool and python3 (Debian: apt-get install xvfb xdotool python3)";
  testsupport::TempDir work;
  const testsupport::VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << display.Why();
  auto played = testsupport::RunProgram(
      {python, std::string(DRESSUP_TEST_DIR) + "/window/record_driver.py", DRESSUP_BINARY, work.Path()},
      display.Environment(), work.Path() + "/driver.txt", std::chrono::seconds(300));
  ASSERT_EQ(played.exitCode, 0) << played.output << testsupport::ReadFile(work.Path() + "/game.log");
  const std::string recording = testsupport::ReadFile(work.Path() + "/window.rec");
  nlohmann::json window;
  std::ifstream(work.Path() + "/window.json") >> window;

  // The window's own frames, the mouse, the keyboard and the back key all went into it.
  for (const char* line : {"\nseed 7\n", "\nstep ", "\ninput press ", "\ninput move ", "\ninput release ",
                           "\ninput key Backspace\n", "\ninput text \"M\"\n", "\ninput back\n", "\nquit\n"})
    EXPECT_NE(recording.find(line), std::string::npos) << "no " << line << " in the recording";
  // What the hand-played session did, as the window saw it at the end.
  EXPECT_EQ(window["scene"], "City");
  EXPECT_EQ(window["prefs"]["PlayerName"], "Mia");
  EXPECT_EQ(window["prefs"]["PlayerAvatar"], 3);
  EXPECT_TRUE(Has(window["objects"], "playerCharacter/lipsticks/lipsticks1")) << "the lipstick is not worn";
  EXPECT_TRUE(Has(window["objects"], "Canvas/exitPanel")) << "the back key did not open the exit question";

  // Another seed on the command line changes nothing: the recording seeds the game itself.
  nlohmann::json replays[2];
  for (int replay = 0; replay < 2; ++replay) {
    testsupport::TempDir data;
    auto r = testsupport::RunScenario(recording, data.Path(), 1000 + replay);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    replays[replay] = r.dump;
  }
  EXPECT_TRUE(nlohmann::json::diff(replays[0], replays[1]).empty())
      << "two replays differ: " << nlohmann::json::diff(replays[0], replays[1]).dump().substr(0, 2000);
  // Why the music's place is left out: in the window the sound device's own clock tells it;
  // nothing in the game follows it, and headless it follows the frames.
  const char* kDeviceClock = "/fields/AudioManager/musicTime";
  ASSERT_TRUE(window.contains(nlohmann::json::json_pointer(kDeviceClock)));
  window[nlohmann::json::json_pointer(kDeviceClock)] = replays[0][nlohmann::json::json_pointer(kDeviceClock)];
  const nlohmann::json differences = nlohmann::json::diff(window, replays[0]);
  EXPECT_TRUE(differences.empty()) << "the replay ended elsewhere than the window session: "
                                   << differences.dump().substr(0, 2000);
}

}  // namespace
#endif  // DRESSUP_HAVE_SDL
