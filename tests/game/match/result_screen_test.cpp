// The result screen as a player meets it through the game binary: the way back from a saved
// screenshot, the names in the result header, and the back key over the match's exit question.
#include <gtest/gtest.h>

#include "support/scenario.h"

using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
// A City match played to its result with no ads on screen; Mia starts with 1000 coins.
const std::string kToResult = std::string("pref-set OpponentName string Zoe\npref-set TotalCash int 1000\n") +
                              testsupport::kCityMatchToResult;

int Sounds(const nlohmann::json& dump, const std::string& clip) {
  const auto& sounds = dump["sounds"];
  return sounds.contains(clip) ? sounds[clip].get<int>() : 0;
}
}  // namespace

TEST(ResultScreen, AfterASavedScreenshotTheFinishControlLeadsBackToTheResult) {
  TempDir dir;
  auto r = RunScenario(kToResult + R"(wait 3
tap CaptureScreenshot
wait-active Canvas/capturedImageHolder 3
tap SaveScreenshot
expect-active Canvas/finalizePanel
expect-inactive Canvas/completePanel
frames 2
back
tap CompleteGame
expect-inactive Canvas/finalizePanel
expect-inactive Canvas/capturedImageHolder
expect-active Canvas/completePanel
expect-active Canvas/completePanel/resultBanner
expect-active Canvas/completePanel/completeButtonsContainer
expect-active Rematch
expect-active GotoMainMenu
expect-inactive CaptureScreenshot
expect-inactive Canvas/waitPanel
wait 8
expect-inactive Canvas/waitPanel
expect-field GameManager.gameCompleted true
dump
tap GotoMainMenu
wait 2.5
expect-scene Menu
)",
                       dir.Path(), 1, {"--set", "gallerySaver=record"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // One completion: one reveal, one result sound, one payment.
  EXPECT_EQ(Sounds(r.dump, "sound/positive.wav"), 1);
  EXPECT_EQ(Sounds(r.dump, "sound/victory.wav") + Sounds(r.dump, "sound/fail.wav"), 1);
  const int paid = r.dump["prefs"]["TotalCash"].get<int>() - 1000;
  EXPECT_TRUE(paid == 500 || paid == 250) << paid;
  EXPECT_EQ(r.dump["prefs"]["ScreenshotIndex"], 1);
}

TEST(ResultScreen, TheFinishControlAfterASaveDuringARematchCountdownLeavesTheCountdownAlone) {
  // Seed 1 lets the opponent ask for a rematch, so the player's request counts down at once.
  TempDir dir;
  auto r = RunScenario(kToResult + R"(wait 1.5
expect-active Canvas/completePanel/opponentDialogue
tap Rematch
tap CaptureScreenshot
wait-active Canvas/capturedImageHolder 3
tap SaveScreenshot
frames 2
tap CompleteGame
expect-active Canvas/completePanel/rematchWaitPanel
expect-inactive Canvas/completePanel/completeButtonsContainer
)",
                       dir.Path(), 1, {"--set", "gallerySaver=record"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST(ResultScreen, HeaderNamesStayOnOneLineClippedWithAnEllipsisAndShownLiterally) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string zwsp = "\xE2\x80\x8B";  // what keeps a typed "<" from opening a tag
  struct Case {
    const char* player;
    const char* opponent;
    std::string shownPlayer, shownOpponent;  // empty: checked for the clipped form only
  };
  const Case cases[] = {
      {"Mia", "Zoe", "Mia", "Zoe"},
      {"Valentina", "PinkPriya", "Valentina", "PinkPriya"},
      {"StyleStar_Mia", "YoYo_Yumi", "StyleStar_Mia", "YoYo_Yumi"},  // names of the list show whole
      {"Mia <b>x", "<color=#ff0000>Red", "Mia <" + zwsp + "b>x", ""},
      {"Alexandrina Valentina", "WWWWWWWWWWWW", "", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    auto r = RunScenario(std::string("ads * * fill off\n") + kPastFirstRun + "pref-set TipPanel int 1\n" +
                             "pref-set PlayerName string " + c.player + "\npref-set OpponentName string " + c.opponent +
                             "\nload City\nwait-scene City 5\nframes 2\ntap CompleteGame\n"
                             "expect-active Canvas/completePanel/VersusHeader\n",
                         dir.Path());
    ASSERT_EQ(r.exitCode, 0) << c.player << ": " << r.output;
    const std::string full[2] = {c.player, c.opponent};
    const std::string expected[2] = {c.shownPlayer, c.shownOpponent};
    const char* paths[2] = {"Canvas/completePanel/VersusHeader/playerName",
                            "Canvas/completePanel/VersusHeader/oponentName"};
    for (int k = 0; k < 2; ++k) {
      const std::string shown = r.dump["texts"][paths[k]].get<std::string>();
      SCOPED_TRACE(full[k] + " -> " + shown);
      EXPECT_EQ(shown.find('\n'), std::string::npos);
      if (!expected[k].empty()) {
        EXPECT_EQ(shown, expected[k]);
        continue;
      }
      // Clipped: a leading part of the name, then the ellipsis; markup never survives.
      ASSERT_GE(shown.size(), ellipsis.size());
      EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
      const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
      EXPECT_FALSE(kept.empty());
      std::string literal = kept;
      for (size_t at; (at = literal.find(zwsp)) != std::string::npos;) literal.erase(at, zwsp.size());
      EXPECT_EQ(full[k].rfind(literal, 0), 0u) << "a leading part of the name";
      EXPECT_EQ(kept.find("<c"), std::string::npos);
    }
  }
}

TEST(MatchBackKey, TheExitQuestionStaysUntilItsOwnButtonsAnswerIt) {
  struct Case {
    const char* name;
    const char* steps;  // from dress-up mode to the exit question
    const char* after;  // what must still hold under the question after another back
  };
  const Case cases[] = {
      {"makeup list", "tap gotoMakeupButton\nback\n",
       "expect-active Canvas/makeupPanel/makeupCategories\nexpect-field GameManager.makeUpCamera true\n"},
      {"makeup panel open over the list", "tap gotoMakeupButton\nwait 3\ntap GotoContentblushesContent\nback\n",
       "expect-active Canvas/makeupPanel/blushesContent\nexpect-active Canvas/makeupPanel/makeupCategories\n"},
      {"hair panel, then back to makeup", "tap GotoContenthairContent\nback\nback\nwait 2\nback\n",
       "expect-active Canvas/makeupPanel/makeupCategories\nexpect-inactive Canvas/dressupPanel/hairContent\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    auto r = RunScenario((std::string(kPastFirstRun) + "pref-set TipPanel int 1\npref-set PlayerName string Mia\n"
                                                       "load City\nwait-scene City 5\nframes 2\n") +
                             c.steps + "expect-active Canvas/exitPanel\nback\nexpect-active Canvas/exitPanel\n" +
                             c.after +
                             "wait 3\nexpect-scene City\nexpect-inactive Canvas/loadingPanel\n"
                             "tap CloseExitPanel\nexpect-inactive Canvas/exitPanel\n" +
                             c.after +
                             // The question comes again with the next back, and leaving still works.
                             "back\nexpect-active Canvas/exitPanel\ntap ExitGotoMainMenu\nwait-scene Menu 10\n",
                         dir.Path());
    EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
  }
}

TEST(MatchBackKey, TheExitQuestionSaysWhatLeavingCostsAndShowsOverThePhotoViewer) {
  TempDir dir;
  auto r = RunScenario(
      std::string("ads * * fill off\n") + kPastFirstRun +
          "pref-set TipPanel int 1\npref-set PlayerName string Mia\n"
          "load City\nwait-scene City 5\nframes 2\n"
          // Before the result: leaving loses the look's score.
          "tap gotoMakeupButton\nback\n"
          "expect-text Canvas/exitPanel/Window/Body \"Your look will not be scored.\"\n"
          "tap CloseExitPanel\nwait 3\ntap CompleteGame\n"
          "wait-active Canvas/completePanel/completeButtonsContainer 60\n"
          // After it: result and coins are kept.
          "back\nexpect-text Canvas/exitPanel/Window/Body \"Your result and coins are kept.\"\n"
          "tap CloseExitPanel\n"
          // In the photo viewer the question comes over the viewer, where its buttons can be pressed.
          "tap CaptureScreenshot\nwait-active Canvas/capturedImageHolder 5\nback\n"
          "expect-active Canvas/exitPanel\ntap CloseExitPanel\nexpect-active Canvas/capturedImageHolder\n",
      dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
