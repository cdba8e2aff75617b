// The session recorder's lines: input events written and read back exactly, frames counted
// at the fixed step and written one by one at any other, acting commands after their frame's
// input, preferences that read back as they were, and the frames still counted written when
// the game dies of a crash signal.
#include "scenario/session_recorder.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/preferences.h"
#include "scenario/input_lines.h"
#include "scenario/scenario_command.h"
#include "support/program_run.h"
#include "support/scenario.h"

using engine::InputEvent;
using scenario::InputLine;
using scenario::SessionRecorder;
using Kind = engine::InputEvent::Kind;

namespace {
constexpr double kStep = 1.0 / 60.0;

// The lines after the header (comments, the seed and the preferences).
std::string Body(const std::string& path) {
  std::string body;
  std::istringstream in(testsupport::ReadFile(path));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("#", 0) != 0 && line.rfind("seed ", 0) != 0 && line.rfind("pref-set ", 0) != 0) body += line + "|";
  return body;
}

// Typed text written by hand as the help says, a JSON string: its escapes, a quote among
// them, are one word, read as JSON reads them.
TEST(InputLines, TypedTextIsReadAsAJsonString) {
  struct Case {
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {R"(input text "\"")", "\""},
      {R"(input text "say \"hi\" twice")", "say \"hi\" twice"},
      {R"(input text "back\\")", "back\\"},
      {R"(input text "a\nb\u0022")", "a\nb\""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> words = scenario::SplitScenarioWords(c.line);
    ASSERT_EQ(words.size(), 3u) << c.line;
    InputEvent e;
    std::string error;
    ASSERT_TRUE(scenario::ParseInputLine(words[1], {words.begin() + 2, words.end()}, e, error))
        << c.line << ": " << error;
    EXPECT_EQ(e.text, c.text) << c.line;
  }
}

class SessionRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Preferences::Open(dir.Path()); }
  void TearDown() override { engine::Preferences::Close(); }
  bool Open(SessionRecorder& r) {
    std::string why;
    return r.Open(path, {}, why);
  }
  testsupport::TempDir dir;
  std::string path = dir.Path() + "/session.rec";
};

TEST(InputLines, EveryEventReadsBackExactly) {
  const InputEvent events[] = {
      {Kind::PointerDown, {120.5f, 300.f}, ""},
      {Kind::PointerMove, {1.0f / 3.0f, 959.99994f}, ""},
      {Kind::PointerUp, {-4.25e-3f, 0.f}, ""},
      {Kind::Text, {}, "Mia"},
      {Kind::Text, {}, "two words \"quoted\" back\\slash \\n tab\t line\nend"},
      {Kind::Text, {}, "Zoë ✿ 名前"},
      {Kind::Key, {}, "Backspace"},
      {Kind::Back, {}, ""},
      {Kind::Pause, {}, ""},
      {Kind::Resume, {}, ""},
      {Kind::Quit, {}, ""},
  };
  for (const InputEvent& e : events) {
    const std::string line = InputLine(e);
    // Read back the way a script line is: split into words by the runner's own rules.
    const std::vector<std::string> words = scenario::SplitScenarioWords(line);
    ASSERT_GE(words.size(), 2u) << line;
    EXPECT_EQ(words[0], "input");
    InputEvent back;
    std::string error;
    ASSERT_TRUE(scenario::ParseInputLine(words[1], {words.begin() + 2, words.end()}, back, error))
        << line << ": " << error;
    EXPECT_EQ(back.kind, e.kind) << line;
    EXPECT_EQ(back.pos.x, e.pos.x) << line;
    EXPECT_EQ(back.pos.y, e.pos.y) << line;
    EXPECT_EQ(back.text, e.text) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

TEST_F(SessionRecorderTest, FramesAreCountedAtTheFixedStepAndWrittenOneByOneOtherwise) {
  const InputEvent press{Kind::PointerDown, {10, 20}, ""};
  struct Frame {
    std::vector<InputEvent> events;
    double seconds;
    const char* acts = nullptr;
    int actFrames = 0;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
    bool quit;
    const char* body;
  };
  const Case cases[] = {
      {"idle, then the script ends: the replay's own last frame stands for the last one",
       {{{}, kStep}, {{}, kStep}, {{}, kStep}},
       false,
       "frames 2|"},
      {"idle, then the game quits", {{{}, kStep}, {{}, kStep}}, true, "frames 2|"},
      {"input, then frames",
       {{{}, kStep}, {{press}, kStep}, {{}, kStep}},
       true,
       "frames 1|input press 10 20|frames 2|"},
      {"window frames", {{{}, 0.02}, {{press}, 0.0171}}, true, "step 0.02|input press 10 20|step 0.0171|"},
      {"an acting command after its frame's input",
       {{{press}, kStep, "type playerName Mia"}},
       true,
       "input press 10 20|type playerName Mia|frames 1|"},
      {"a scene load lets its own frame pass",
       {{{}, kStep}, {{press}, 0.03, "load City", 1}, {{}, kStep}},
       true,
       "frames 1|input press 10 20|load City|frames 1|"},
      {"a long idle stretch reaches the file every second", std::vector<Frame>(130, Frame{{}, kStep}), true,
       "frames 60|frames 60|frames 10|"},
  };
  for (const Case& c : cases) {
    {
      SessionRecorder r;
      ASSERT_TRUE(Open(r)) << c.what;
      for (const Frame& f : c.frames) {
        if (f.acts) r.Command(f.acts, f.actFrames);
        r.Frame(f.events, f.seconds);
      }
      r.Finish(c.quit);
    }
    EXPECT_EQ(Body(path), c.body) << c.what;
  }
}

TEST_F(SessionRecorderTest, TheHeaderSaysHowToReplayAndSetsTheSeedAndStartingPreferences) {
  engine::Preferences::SetInt("TotalCash", 750);
  engine::Preferences::SetString("PlayerName", "Mia");
  engine::Preferences::SetString("Padded", " two words ");
  engine::Preferences::SetString("Quoted", "\"as said\"");
  engine::Preferences::SetString("Lines", "one\ntwo");
  SessionRecorder r;
  SessionRecorder::Start start;
  start.window = true;
  start.seed = 18446744073709551615ull;
  start.dataDir = "/home/p/data";
  start.settings = {"ads.fill=0"};
  std::string why;
  ASSERT_TRUE(r.Open(path, start, why)) << why;
  r.Finish(true);
  const std::string text = testsupport::ReadFile(path);
  for (const char* line : {"# Recorded in the window with --data-dir /home/p/data --set ads.fill=0.\n",
                           "# Replay: dressup --headless --data-dir EMPTY_FOLDER --set ads.fill=0 --script THIS_FILE\n",
                           "\nseed 18446744073709551615\n", "\npref-set TotalCash int 750\n",
                           "\npref-set PlayerName string Mia\n", "\npref-set Padded string \" two words \"\n",
                           "\npref-set Quoted string \"\"as said\"\"\n", "\npref-set Lines string one\\ntwo\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;
}

// In a child process: records ten idle frames, then dies as `die` makes it.
void RecordTenFramesThenDie(const std::string& path, void (*die)()) {
  SessionRecorder r;
  std::string why;
  if (!r.Open(path, {}, why)) _exit(10);
  for (int i = 0; i < 10; ++i) r.Frame({}, kStep);
  die();
  _exit(11);  // not reached
}

TEST_F(SessionRecorderTest, ACrashSignalWritesTheFramesStillCounted) {
  struct Case {
    const char* what;
    void (*die)();
  };
  const Case cases[] = {
      {"abort", [] { abort(); }},
      {"a segmentation fault",
       [] {
         // Why a page without access rather than a null pointer: the fault is a real one,
         // which the sanitizers let through to the handlers.
         void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         *static_cast<volatile int*>(page) = 1;
       }},
      {"a termination request", [] { kill(getpid(), SIGTERM); }},
  };
  for (const Case& c : cases) {
    std::remove(path.c_str());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RecordTenFramesThenDie(path, c.die);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) < 10))
        << c.what << ": status " << status;
    EXPECT_EQ(Body(path), "frames 10|") << c.what;
  }
}

}  // namespace
