// The first run played through the real game binary: a fresh data folder goes from launch
// through the tutorial menu's profile and matchmaking into "TutorialParty", follows every
// hint of the guided match to its result and coins, and the next launch opens "Menu". Also:
// controls used out of turn pass no step, the hand hides when its control is off screen, the
// lipstick step passes once the lips are coloured (by a stroke, or by the lipstick dropped on
// them or let go elsewhere, which puts it on whole), the tutorial's own items score,
// a replay after the first result has no hints, and a player who skips ahead is guided on
// from the screen she is on.
#include <gtest/gtest.h>

#include "game/match/match_scene_data.h"
#include "makeup_probe.h"
#include "support/scenario.h"

using namespace makeuptest;
using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
const char* kHints[] = {"dressupCategoryTutorial", "dressSlideTutorial",     "dressPickTutorial",
                        "hairCategoryTutorial",    "hairPickTutorial",       "shoeCategoryTutorial",
                        "shoePickTutorial",        "makeUpCategoryTutorial", "makeupSlideTutorial",
                        "lipstickPickTutorial",    "lipstickSlideTutorial",  "eyeBrowsPickTutorial",
                        "eyeBrowsSlideTutorial",   "finishTutorial"};

// The hints on show in a dump.
std::vector<std::string> ShownHints(const nlohmann::json& dump) {
  std::vector<std::string> shown;
  for (const auto& o : At(dump, "objects"))
    for (const char* h : kHints)
      if (o == std::string("Canvas/tutorialHints/") + h) shown.push_back(h);
  return shown;
}

int Score(const game::MatchSceneData& d, const char* category, int index) {
  return d.Category(category).items.at(index).score;
}

// A returning tutorial player past the first tip, and the same player with the lipstick list open.
const char* kTutorialOpen = R"(pref-set PlayerName string Mia
load TutorialParty
wait-scene TutorialParty 5
frames 2
tap CloseTipPanel
)";
const std::string kTutorialLipsticks = std::string(kTutorialOpen) + R"(tap gotoMakeupButton
wait 5
tap GotoContentlipsticksContent
)";

// The tutorial's lipstick tool and lips, read from a run that opens the lipstick list.
struct LipstickLayout {
  Tool tool;
  Box lips;
};
std::optional<LipstickLayout> ProbeLipstick(std::string& why) {
  TempDir dir;
  auto r = RunScenario(std::string(kTutorialLipsticks) + R"(frames 2
)",
                       dir.Path());
  auto tool = FindTool(r.dump, "LipstickTool1");
  auto lips = FindCollider(r.dump, "Lipstick");
  if (r.exitCode != 0 || !tool || !lips) {
    why = r.output;
    return std::nullopt;
  }
  return LipstickLayout{*tool, *lips};
}

// Rubs the lipstick across the lips and lets go there.
std::string RubLips(const LipstickLayout& l) {
  auto at = [&](Pt tip) { return l.tool.PointerFor(tip); };
  const Pt c = l.lips.screen, left{c.x - l.lips.screenSize.x * 0.3, c.y}, right{c.x + l.lips.screenSize.x * 0.3, c.y};
  return Drag(l.tool.centre, at(c), 0.5, true) + Drag(at(c), at(right), 0.2, true) +
         Drag(at(right), at(left), 0.4, false);
}
}  // namespace

TEST(TutorialScenario, AFreshInstallIsGuidedThroughItsFirstMatchAndTheNextLaunchOpensTheMenu) {
  std::string why;
  auto layout = ProbeLipstick(why);
  ASSERT_TRUE(layout) << why;
  game::SceneLoadError error;
  auto party = game::LoadMatchScene("TutorialParty", error);
  ASSERT_TRUE(party) << error.Line();
  // Worn at the count: dress 1 and hairstyle 3 (picked), lipstick 1 (rubbed on), and the
  // eyebrows and eye colour the character starts with.
  const int expected = Score(*party, "dresses", 1) + Score(*party, "hair", 3) + Score(*party, "lipsticks", 1) +
                       Score(*party, "eyebrows", 0) + Score(*party, "eyeballs", 0);
  ASSERT_GE(expected, 25) << "the guided look wins the first match";

  TempDir dir;
  auto r = RunScenario(R"(
wait-scene TutorialMenu 10
frames 2
type playerName Mia
tap SelectAvatar2
tap SavePlayerInfo
tap HidePopup
tap PlayBtn
tap ModeisSelected3
wait-scene TutorialParty 20
frames 2
expect-active Canvas/TipPanel
expect-active dressupCategoryTutorial
tap CloseTipPanel
expect-active dressupCategoryTutorial/pointer
tap GotoContentdressesContent
expect-inactive dressupCategoryTutorial
expect-active dressPickTutorial
expect-active dressSlideTutorial
tap PickDress1
expect-active playerCharacter/dresses/dresses1
expect-inactive playerCharacter/dresses/dresses0
expect-inactive dressPickTutorial
expect-inactive dressSlideTutorial
expect-active hairCategoryTutorial
tap GotoContenthairContent
expect-active hairPickTutorial
tap PickHair3
expect-active playerCharacter/hair/hair3
expect-inactive hairPickTutorial
expect-active makeUpCategoryTutorial
expect-active shoeCategoryTutorial
tap gotoMakeupButton
expect-inactive makeUpCategoryTutorial
expect-inactive shoeCategoryTutorial
expect-active lipstickPickTutorial
wait 5
tap GotoContentlipsticksContent
expect-active lipstickSlideTutorial
expect-active makeupSlideTutorial
)" + RubLips(*layout) + R"(
frames 2
expect-active playerCharacter/lipsticks/lipsticks1
expect-inactive lipstickSlideTutorial
expect-inactive makeupSlideTutorial
expect-active finishTutorial
expect-active eyeBrowsPickTutorial
expect-active finishTutorial/pointer
tap CompleteGame
expect-inactive finishTutorial
expect-inactive eyeBrowsPickTutorial
expect-active Canvas/waitPanel
wait-active Canvas/completePanel/resultBanner 40
expect-pref FirstTime 1
expect-text Canvas/completePanel/resultBanner/resultText "You win!"
expect-text Canvas/completePanel/resultBanner/coinsWonText +500
)",
                       dir.Path(), 3);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["fields"]["GameManager"]["totalScore"], expected);
  EXPECT_EQ(r.dump["prefs"]["TotalCash"], 500);
  EXPECT_EQ(r.dump["prefs"]["PlayerName"], "Mia");
  EXPECT_TRUE(ShownHints(r.dump).empty());

  // The next launch, after the same splash, opens the menu.
  r = RunScenario("wait-scene SplashLoading 10\nwait-scene Menu 10\nframes 2\nexpect-text loggedName Mia\n",
                  dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["scene"], "Menu");
}

TEST(TutorialScenario, StepsPassOnlyByTheirOwnControlAndTheTutorialItemsScore) {
  std::string why;
  auto layout = ProbeLipstick(why);
  ASSERT_TRUE(layout) << why;
  game::SceneLoadError error;
  auto party = game::LoadMatchScene("TutorialParty", error);
  ASSERT_TRUE(party) << error.Line();
  const Pt chin{layout->lips.screen.x, layout->lips.screen.y + layout->lips.screenSize.y / 2 + 40};

  TempDir dir;
  const std::string d = dir.Path() + "/";
  auto r = RunScenario(std::string(kTutorialOpen) + R"(tap GotoContenthairContent
tap PickHair2
expect-active playerCharacter/hair/hair2
expect-inactive playerCharacter/hair/hair0
expect-active dressupCategoryTutorial
expect-inactive hairPickTutorial
expect-inactive hairCategoryTutorial
tap GotoContentbagsContent
tap PickBag1
expect-active playerCharacter/bags/bags1
tap GotoContentshoesContent
tap PickShoes3
expect-active playerCharacter/shoes/shoes3
tap GotoContentdressesContent
expect-active dressPickTutorial
frames 1
expect-active dressPickTutorial/pointer
back
frames 1
expect-active dressPickTutorial
expect-inactive dressPickTutorial/pointer
tap GotoContentdressesContent
frames 1
expect-active dressPickTutorial/pointer
tap PickDress0
tap GotoContenthairContent
tap PickHair2
tap gotoMakeupButton
wait 5
tap GotoContentlipsticksContent
)" + Drag(layout->tool.centre, layout->tool.PointerFor(chin), 0.4, false) +
                           R"(frames 2
expect-inactive lipstickSlideTutorial
expect-active finishTutorial
dump )" + d + R"(missed.json
tap CompleteGame
wait-active Canvas/completePanel/resultBanner 40
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // A lipstick let go off the lips is still put on whole, and with the lips coloured its step
  // is passed.
  const auto missed = ReadJson(d + "missed.json");
  EXPECT_EQ(Item(missed, "lipsticks", 1)["shown"], true);
  EXPECT_EQ(Item(missed, "lipsticks", 1)["mask"], "None");
  // The tutorial's own bag, shoes, dress and hair all count; so does the unrubbed lipstick.
  const int expected = Score(*party, "dresses", 0) + Score(*party, "hair", 2) + Score(*party, "bags", 1) +
                       Score(*party, "shoes", 3) + Score(*party, "lipsticks", 1) + Score(*party, "eyebrows", 0) +
                       Score(*party, "eyeballs", 0);
  const auto& gm = r.dump["fields"]["GameManager"];
  EXPECT_EQ(gm["bagsChanged"], true);
  EXPECT_EQ(gm["shoesChanged"], true);
  EXPECT_EQ(gm["totalScore"], expected);
  EXPECT_EQ(r.dump["prefs"]["TotalCash"], expected >= 25 ? 500 : 250);
}

TEST(TutorialScenario, TheLipstickStepPassesWhenTheLipstickIsDroppedOnTheLips) {
  std::string why;
  auto layout = ProbeLipstick(why);
  ASSERT_TRUE(layout) << why;
  // Where the player lets go: her finger (not the tool's tip, which rides above it) on the lips,
  // or the tip on them without a stroke.
  struct Case {
    const char* what;
    Pt pointer;
  };
  const Case cases[] = {
      {"finger on the lips", layout->lips.screen},
      {"tip on the lips", layout->tool.PointerFor(layout->lips.screen)},
  };
  for (const Case& c : cases) {
    TempDir dir;
    auto r = RunScenario(std::string(kTutorialLipsticks) + R"(expect-active lipstickSlideTutorial
)" + Drag(layout->tool.centre, c.pointer, 0.05, true) +
                             "frames 2\nexpect-active lipstickSlideTutorial\n" +
                             Drag(c.pointer, c.pointer, 0.02, false) +
                             R"(frames 2
expect-active playerCharacter/lipsticks/lipsticks1
expect-inactive lipstickSlideTutorial
expect-inactive makeupSlideTutorial
expect-active finishTutorial
)",
                         dir.Path());
    EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.output;
    EXPECT_LT(Pieces(r.dump, "lipstick").size(), 3u) << c.what << ": no stroke was drawn";
  }
}

TEST(TutorialScenario, AReplayAfterTheFirstResultPlaysWithoutHints) {
  TempDir dir;
  auto r = RunScenario(std::string(kPastFirstRun) + R"(pref-set TipPanel int 1
load TutorialParty
wait-scene TutorialParty 5
frames 2
tap GotoContentdressesContent
tap PickDress2
expect-active playerCharacter/dresses/dresses2
expect-inactive playerCharacter/dresses/dresses0
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(ShownHints(r.dump).empty());
  // Set-up makes no buttons of its own here: the scene's eight dress buttons stay alone.
  int dressButtons = 0;
  for (const auto& o : r.dump["objects"]) {
    const std::string path = o;
    if (path.rfind("Canvas/dressupPanel/dressesContent/", 0) == 0 && path.find("/PickDress") != std::string::npos &&
        path.find('/', path.find("/PickDress") + 1) == std::string::npos)
      ++dressButtons;
  }
  EXPECT_EQ(dressButtons, 8);
}

TEST(TutorialScenario, SkippingAheadMovesTheHintToTheStepOfTheScreenOnShow) {
  std::string why;
  auto layout = ProbeLipstick(why);
  ASSERT_TRUE(layout) << why;
  TempDir dir;
  const std::string d = dir.Path() + "/";
  // A dress, then straight to makeup without the hair: the hint goes on to the lipstick tab
  // instead of asking for the hidden hair tab; after the lipstick the finish hand starts on
  // Done; back in dress-up the hair step fits again, and in makeup the finish.
  auto r = RunScenario(std::string(kTutorialOpen) + R"(tap GotoContentdressesContent
tap PickDress1
expect-active hairCategoryTutorial
tap gotoMakeupButton
frames 1
expect-inactive hairCategoryTutorial
expect-inactive shoeCategoryTutorial
expect-active lipstickPickTutorial
wait 5
expect-active lipstickPickTutorial/pointer
tap GotoContentlipsticksContent
expect-active lipstickSlideTutorial
)" + RubLips(*layout) + R"(frames 2
expect-active finishTutorial
expect-active eyeBrowsPickTutorial
dump )" + d + R"(finish.json
tap gotoDressupButton
frames 1
expect-active hairCategoryTutorial
expect-inactive finishTutorial
expect-inactive eyeBrowsPickTutorial
wait 3
expect-active hairCategoryTutorial/pointer
tap GotoContenthairContent
expect-active hairPickTutorial
tap PickHair2
expect-active finishTutorial
tap gotoMakeupButton
frames 1
expect-active finishTutorial
expect-inactive eyeBrowsPickTutorial
tap CompleteGame
wait-active Canvas/completePanel/resultBanner 40
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(ShownHints(r.dump).empty());
  // The finish hand came up on Done (the top-right control, centre 470,50), not at the caption.
  const auto finish = ReadJson(d + "finish.json");
  bool found = false;
  for (const auto& p : At(At(finish, "makeup"), "pointers")) {
    if (At(p, "path") != "Canvas/tutorialHints/finishTutorial/pointer") continue;
    found = true;
    const Pt at = ToPt(At(p, "screen"));
    EXPECT_LT(std::hypot(at.x - 470, at.y - 50), 60) << at.x << "," << at.y;
  }
  EXPECT_TRUE(found) << "the finish pointer is on screen";
}
