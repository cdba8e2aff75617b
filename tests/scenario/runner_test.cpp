// The headless runner: bad command lines and scripts end with exit code 2 and one clear line;
// failed expectations with exit code 1 naming the script line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "support/permission_run.h"
#include "support/scenario.h"

using testsupport::RunScenario;
using testsupport::TempDir;

// Each script runs as a game of its own and must end with exit code 2, not the 1 of a failed
// expectation. A bad line counts even after good ones: in "frames 1\nload 12" the second line is
// the one named.
TEST(Runner, BadScriptsAreRejectedWithTheLine) {
  struct Case {
    // A std::string, not a C string, because one script holds a zero byte. Its length is given by
    // hand: 7 for "load Me", 1 for the zero, 2 for "nu" and 1 for the newline make 11.
    std::string script;
    // Looked for anywhere in the output, so an entry may hold only the telling part of a message
    // and stop early, as those ending in "(Launch," do.
    const char* message;
  };
  // Many entries sit just past a limit: scene 12 where 11 is the last, or seed
  // 18446744073709551616, one more than 64 bits hold. "1e20" is refused for its form, while twenty
  // nines are read as a whole number and refused for size; the top of 5184000 frames is 86400
  // seconds at 60 a second. The byte-order mark is a literal of its own because the "f" of "fly"
  // would otherwise be read as another hex digit of \xBF.
  const Case cases[] = {
      {"frames 2\nfly away\n", "line 2: unknown command 'fly'"},
      // A byte that would cut the line short is shown, and the message goes on after it.
      {std::string("load Me\0nu\n", 11), "line 1: load SCENE: 'Me\\x00nu' is not a scene (Launch,"},
      {"\f\v fly\n", "line 1: unknown command 'fly'"},
      {"wait\n", "line 1: wait SECONDS: SECONDS is missing"},
      {"wait 1 2\n", "line 1: wait SECONDS: too many arguments ('2')"},
      {"# comment\nwait soon\n", "line 2: wait SECONDS: 'soon' is not a number"},
      {"wait -1\n", "line 1: wait SECONDS: -1 is below 0"},
      {"wait nan\n", "line 1: wait SECONDS: 'nan' is not a number"},
      {"wait-scene Menu 1e300\n", "line 1: wait-scene NAME [TIMEOUT]: 1e300 is above 86400"},
      {"frames 1e20\n", "line 1: frames N: '1e20' is not a whole number"},
      {"frames 99999999999999999999\n", "line 1: frames N: 99999999999999999999 is above 5184000"},
      {"frames 1.5\n", "line 1: frames N: '1.5' is not a whole number"},
      {"load 99999999999\n", "line 1: load SCENE: 99999999999 is not a scene index (0 to 11)"},
      {"frames 1\nload 12\n", "line 2: load SCENE: 12 is not a scene index (0 to 11)"},
      {"load NoScene\n",
       "line 1: load SCENE: 'NoScene' is not a scene (Launch, SplashLoading, Menu, TutorialMenu, City"},
      {"load -1\n", "line 1: load SCENE: '-1' is not a scene (Launch,"},
      {"\xEF\xBB\xBF"
       "fly\n",
       "line 1: unknown command 'fly'"},
      {"pref-set X int 99999999999\n",
       "line 1: pref-set KEY int|string VALUE: '99999999999' is not a whole number from -2147483648 to 2147483647"},
      {"pref-set X int 2.5\n", "line 1: pref-set KEY int|string VALUE: '2.5' is not a whole number"},
      {"pref-set Key float 1\n", "line 1: pref-set KEY int|string VALUE: 'float' is not int|string"},
      {"drag 1 2 3\n", "line 1: drag X1 Y1 X2 Y2 [SECONDS [hold]]: Y2 is missing"},
      {"drag 1 2 3 1e9\n", "line 1: drag X1 Y1 X2 Y2 [SECONDS [hold]]: 1e9 is above 100000"},
      {"drag 1 2 3 4 0.5 stay\n", "line 1: drag X1 Y1 X2 Y2 [SECONDS [hold]]: 'stay' is not hold"},
      {"drag 1 2 3 4 hold\n", "line 1: drag X1 Y1 X2 Y2 [SECONDS [hold]]: 'hold' is not a number"},
      {"expect-sound Click -1\n", "line 1: expect-sound CLIP COUNT: -1 is below 0"},
      {"promo expect-opened\n", "line 1: promo show|hide|record-urls|expect-opened [URL]: expect-opened needs the URL"},
      {"step -0.1\n", "line 1: step SECONDS: -0.1 is below 0"},
      {"seed -3\n", "line 1: seed N: '-3' is not a whole number from 0 to 18446744073709551615"},
      {"seed 18446744073709551616\n", "is not a whole number from 0 to"},
      {"input jump\n", "'jump' is not press|move|release|text|key|back|pause|resume|close"},
      {"input press 1\n", "input press takes two numbers X Y"},
      {"input move 1 two\n", "input move takes two numbers X Y"},
      {"input text Mia\n", "input text takes one double-quoted (JSON) string"},
      {"input key\n", "input key takes one key name"},
      {"input key NoSuchKey\n",
       "line 1: input press|move|release|text|key|back|pause|resume|close [ARGS...]: input key "
       "takes one key name: Backspace, Return, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12"},
      {"input key f2\n", "input key takes one key name: Backspace"},
      {"input back now\n", "input back takes nothing more"},
      {"input press 100001 0\n", "input press takes two numbers X Y from -100000 to 100000"},
      {"input release 0 -inf\n", "input release takes two numbers X Y"},
      {"frames 1\nads admob * latency -1\n", "line 2: ads [WORDS...]: latency needs seconds from 0 to 86400, got '-1'"},
      {"ads admob * duration 1e300\n", "line 1: ads [WORDS...]: duration needs seconds from 0 to 86400"},
      {"ads admob * twicegap\n", "line 1: ads [WORDS...]: twicegap needs seconds"},
      {"ads * init latency 2 3\n", "line 1: ads [WORDS...]: ads init latency needs seconds, got '2 3'"},
      {"ads admob * fill maybe\n", "line 1: ads [WORDS...]: fill needs on or off"},
      {"ads admob * colour red\n", "line 1: ads [WORDS...]: unknown unit setting 'colour'"},
      {"ads mystery * fill off\n", "line 1: ads [WORDS...]: unknown ads command or network 'mystery'"},
      {"ads videoads adapter x ready\n", "line 1: ads [WORDS...]: only admob has adapters"},
      {"ads\n", "line 1: ads [WORDS...]: empty ads command"},
      {"ads close now\n", "line 1: ads [WORDS...]: unknown ads command or network 'close'"},
      {"ads manager FacebookBannerSize 7\n", "line 1: ads [WORDS...]: FacebookBannerSize takes 0 to 2"},
      {"ads manager colour red\n", "line 1: ads [WORDS...]: unknown ad manager field 'colour'"},
      {"ads call ShowEverything\n", "line 1: ads [WORDS...]: ads call: unknown operation or arguments"},
      {"ads call FetchAndCheckRewardedAd\n", "line 1: ads [WORDS...]: ads call: unknown operation or arguments"},
  };
  // A new folder for each case keeps preferences stored by one script from reaching the next.
  for (auto& c : cases) {
    TempDir dir;
    auto r = RunScenario(c.script, dir.Path());
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

// The counterpart of the rejected scripts: values exactly on a limit, such as scenes 0 and 11, a
// wait of 0 or a latency of 86400, must pass. The script checks its own preferences with
// expect-pref.
TEST(Runner, LinesOfAnyWhiteSpaceAreBlankAndLimitsAreAccepted) {
  TempDir dir;
  // A byte-order mark at the start (some editors write one) is no part of the first line.
  auto r = RunScenario(
      "\xEF\xBB\xBF\f\n\v\n\r\r\n \t\r\n"
      "pref-set Big int 2147483647\npref-set Low int -2147483648\n"
      "pref-set Name string \"two words\"\r\n"
      "frames 0\nwait 0\nload 0\nload 11\nload Launch\ninput key F12\ninput key Backspace\n"
      "ads admob * latency 86400\nads admob * latency 0\ninput move -100000 100000\n"
      "expect-pref Big 2147483647\nexpect-pref Low -2147483648\nexpect-pref Name two words\n",
      dir.Path());
  // One exit code covers the whole script: a refused line would give 2 and a preference that reads
  // back differently would give 1. The quotes and the carriage return after "two words" must both
  // be gone for the last line to hold.
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Runner, RecordedFramesKeepTheirLengthAndInputCommandsPassNoFrame) {
  TempDir dir;
  // Two frames of a window's length, then one fixed frame, then the one the run ends with.
  auto r = RunScenario("step 0.25\nstep 0.5\nframes 1\n", dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // 0.25 + 0.5 from the two steps, then 1/60 for "frames 1" and 1/60 for the closing frame. Had
  // the steps been played at the fixed length, the sum would be only 4/60.
  EXPECT_NEAR(r.dump["time"].get<double>(), 0.75 + 2.0 / 60, 1e-9);
  // Two steps, one fixed frame and the closing one.
  EXPECT_EQ(r.dump["frame"], 4);
  // Input lines queue their events into the coming frame: the close request quits the game.
  r = RunScenario("input move 10 10\ninput pause\ninput resume\ninput close\nframes 1000\n", dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // All four input lines land in the first frame and the quit ends the run there, so the 1000
  // frames asked for are not played. A frame passed by each input line would raise this count.
  EXPECT_EQ(r.dump["frame"], 1);
}

TEST(Runner, HelpListsEveryCommandWithItsArguments) {
  TempDir dir;
  auto r = RunScenario("", dir.Path(), 1, {"--script-help"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The usages are spelt as in the error messages expected above, so help and errors must agree on
  // the arguments.
  for (const char* usage : {"wait SECONDS", "drag X1 Y1 X2 Y2 [SECONDS [hold]]", "pref-set KEY int|string VALUE",
                            "ads [WORDS...]", "promo show|hide|record-urls|expect-opened [URL]"})
    EXPECT_NE(r.output.find(usage), std::string::npos) << usage << "\n" << r.output;
}

// A long usage ("input ...", "promo ...") puts its help on the next line instead of pushing
// every help text to the right: all help texts start in one narrow column.
TEST(Runner, HelpTextsStartInOneNarrowColumn) {
  TempDir dir;
  auto r = RunScenario("", dir.Path(), 1, {"--script-help"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The short usage of "wait" leaves its help on the same line, which makes it the measure for the
  // others.
  const size_t column = r.output.find("lets game time pass");  // the help of "wait SECONDS"
  // The arithmetic below needs a real position; with npos it would give a meaningless column.
  ASSERT_NE(column, std::string::npos) << r.output;
  // The start of the line holding the help text. If that is the first line, rfind gives npos, and
  // adding 1 wraps to 0, which is still the right start.
  const size_t start = r.output.rfind('\n', column) + 1;
  const size_t helpColumn = column - start;
  EXPECT_LE(helpColumn, 40u);
  for (const char* help : {"queues one input event", "shows or hides the promotion icon", "stores a preference"}) {
    const size_t at = r.output.find(help);
    ASSERT_NE(at, std::string::npos) << help;
    // Counted from the nearest newline before the text, so help moved to the line below its usage
    // is measured on that line and must be indented to the same column.
    EXPECT_EQ(at - (r.output.rfind('\n', at) + 1), helpColumn) << help << "\n" << r.output;
  }
}

// Here each line is well formed and fails only when it is played, hence exit code 1.
TEST(Runner, FailedExpectationsNameTheLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Some lines pair with the rejected scripts: "ads close now" is refused as unknown words with
  // code 2, while "ads close" is understood and fails with code 1 because no ad is showing. In the
  // same way ShowEverything is no operation, but ShowInterstitial is one that lacks its manager.
  const Case cases[] = {
      {"frames 1\nexpect-scene Menu\n", "line 2: expected scene Menu, saw Launch"},
      {"tap NoSuchButton\n", "line 1: tap: no active object matches NoSuchButton"},
      {"expect-pref TotalCash 5\n", "line 1: expect-pref TotalCash: expected 5, saw (absent)"},
      // A wait that runs out names the scene on show then (the splash's loading scene by 4.5 s).
      {"wait-scene Nowhere 4.5\n", "line 1: wait-scene Nowhere: not reached within 4.5 s (scene SplashLoading)"},
      {"wait-active NoSuchPanel 4.5\n",
       "line 1: wait-active NoSuchPanel: not reached within 4.5 s (scene SplashLoading)"},
      // Right words, but what they name is not there when the line runs.
      {"frames 1\nads close\n", "line 2: ads: no ad is on screen"},
      {"ads call ShowInterstitial\n", "line 1: ads: ads call: there is no advertising manager"},
  };
  for (auto& c : cases) {
    TempDir dir;
    auto r = RunScenario(c.script, dir.Path());
    EXPECT_EQ(r.exitCode, 1) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(Runner, BadCommandLinesAndDataFolders) {
  // The read-only folder below proves something only where mode bits are enforced, which they are
  // not for root. A true result ends the test at this point.
  if (testsupport::RerunWherePermissionsBind()) return;
  TempDir dir;
  auto r = RunScenario("frames 1\n", dir.Path(), 1, {"--no-such-flag"});
  EXPECT_EQ(r.exitCode, 2) << r.output;

  // An ordinary file standing where the data folder should be: the path exists but cannot serve as
  // a folder.
  std::string file = dir.Path() + "/plain-file";
  {
    FILE* f = fopen(file.c_str(), "w");
    fclose(f);
  }
  r = RunScenario("frames 1\n", file);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("cannot use data folder"), std::string::npos) << r.output;

  std::string ro = dir.Path() + "/read-only";
  // Mode 0500 lets the owner list and enter the folder but create nothing in it.
  mkdir(ro.c_str(), 0500);
  r = RunScenario("frames 1\n", ro);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  // Back to the writable folder, so that the script path, which was never created, is what the run
  // is refused for.
  r = RunScenario("frames 1\n", dir.Path(), 1, {"--script", dir.Path() + "/missing.txt"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
}

TEST(Runner, DumpListsScenePathsTextsAndPrefs) {
  TempDir dir;
  auto r = RunScenario("pref-set Some string thing\nframes 2\n", dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Two frames are too few to leave the first scene, so the name and the build index must both
  // describe scene 0.
  EXPECT_EQ(r.dump["scene"], "Launch");
  EXPECT_EQ(r.dump["buildIndex"], 0);
  EXPECT_EQ(r.dump["prefs"]["Some"], "thing");
  EXPECT_TRUE(r.dump["objects"].is_array());
  EXPECT_FALSE(r.dump["objects"].empty());
}

// JSON text has to be UTF-8, yet scripts can carry other bytes into preferences and text fields. A
// lone \xe9 is an unfinished sequence, and \xff and \xfe occur nowhere in UTF-8.
TEST(Runner, DumpsShowBytesThatAreNotUtf8AsReplacementCharacters) {
  TempDir dir, work;
  // Kept outside the data folder. The script's dump line writes this file during the run, so both
  // it and the dump in the result are checked.
  const std::string midRun = work.Path() + "/mid.json";
  auto r = RunScenario(
      "pref-set Bad string caf\xe9\nwait-scene TutorialMenu 10\nframes 2\n"
      "type playerName \xff\xfe name\ndump " +
          midRun + "\n",
      dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // U+FFFD, the replacement character, in its three UTF-8 bytes.
  const std::string replaced = "\xef\xbf\xbd";
  EXPECT_EQ(r.dump["prefs"]["Bad"], "caf" + replaced);
  bool shown = false;
  // Each bad byte gets a replacement of its own, so \xff\xfe becomes two. Texts are keyed by
  // object path, and scanning them all spares the test from knowing the field's full path.
  for (auto& [path, text] : r.dump["texts"].items()) shown |= text == replaced + replaced + " name";
  EXPECT_TRUE(shown) << r.dump["texts"].dump();
  std::ifstream in(midRun);
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // line turns into an ordinary test failure.
  const auto mid = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(mid.is_discarded());
  EXPECT_EQ(mid["prefs"]["Bad"], "caf" + replaced);
}
