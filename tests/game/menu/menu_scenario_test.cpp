// The menu played through the real game binary: the first launch's profile, matchmaking into
// the tutorial match or the chosen theme, the back key and leaving the game.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "support/scenario.h"

using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
// Seeds a stored name and avatar, so the game starts without asking for a profile. The text ends
// in a line break because scripts are glued straight onto it.
const char* kProfile = R"(pref-set PlayerName string Mia
pref-set PlayerAvatar int 2
)";

// From the first menu to the end of the first matchmaking, in the first mode.
const char* kToMatchFound = R"(wait-scene TutorialMenu 10
frames 2
tap PlayBtn
tap ModeisSelected1
wait 3.8
expect-text statusText "Match Found!"
)";

// The names an opponent can be given, one per line of the content file. A file that can't be
// opened gives an empty set, so a lookup in it fails the test instead of passing by accident.
std::set<std::string> ListedNames() {
  std::ifstream in(std::string(DRESSUP_TEST_DIR) + "/../content/menu/names.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  std::set<std::string> names;
  size_t start = 0;
  // Only text closed by a line break becomes a name: "Ann\nBob\nCid" gives Ann and Bob, and Cid is
  // left out.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    names.insert(text.substr(start, end - start));
  return names;  // the entry after the final line break is never drawn
}

// Adds up the interstitials shown over the networks in a dump. Without ad data it returns -1,
// which fails both "exactly 0" and "at least 1", so a dump that lacks the section can't pass for a
// run without ads.
int InterstitialShows(const nlohmann::json& dump) {
  int shows = 0;
  if (!dump.contains("ads") || !dump["ads"].contains("units")) return -1;
  for (auto& [network, units] : dump["ads"]["units"].items())
    for (auto& [id, unit] : units.items())
      if (unit.value("format", "") == "interstitial") shows += unit.value("shows", 0);
  return shows;
}

// The number of avatars the game offers (one roulette marker each).
int AvatarCount() {
  std::ifstream in(std::string(DRESSUP_TEST_DIR) + "/../content/art/catalog.json");
  // Parsing without exceptions turns a missing or broken catalog into a discarded value, which is
  // no object, so the result is 0.
  nlohmann::json catalog = nlohmann::json::parse(in, nullptr, false);
  return catalog.is_object() && catalog["avatars"].is_array() ? static_cast<int>(catalog["avatars"].size()) : 0;
}

// The opponent roulette marker lit in a dump (-1 when none or several).
int LitMarker(const nlohmann::json& dump) {
  const std::string prefix = "Canvas/matchMakingPanel/OpponentCard/OpponentRoulette/opponentSelection";
  int lit = -1, count = 0;
  for (auto& path : dump["objects"]) {
    std::string p = path.get<std::string>();
    // rfind with position 0 matches only at the start of the path, which makes it a prefix test.
    if (p.rfind(prefix, 0) != 0) continue;
    // The digits after the prefix are the marker's index: a path ending in opponentSelection7
    // gives 7. A second matching path raises the count to 2 and the answer becomes -1.
    lit = std::stoi(p.substr(prefix.size()));
    ++count;
  }
  return count == 1 ? lit : -1;
}
}  // namespace

// Each value gets its own directory, so nothing stored for one can influence the next. The escaped
// quotes belong to the script and let it type an empty or blank name; the last value consists of
// bytes outside ASCII.
TEST(MenuScenario, FreshInstallAsksForAProfileAndRefusesNamesWithoutLetters) {
  for (const char* bad : {"123", "\"\"", "\"   \"", "\xD0\x9C\xD0\xB8\xD1\x8F"}) {
    TempDir dir;
    auto r = RunScenario(std::string(R"(
wait-scene TutorialMenu 10
frames 2
expect-active loginPanel
expect-inactive ProfileBadge
type playerName )") + bad + R"(
tap SavePlayerInfo
expect-text popupPanel/Frame/heading "Invalid Input"
expect-text popupPanel/Frame/body "Please enter valid name."
expect-active loginPanel
tap HidePopup
)",
                         dir.Path());
    EXPECT_EQ(r.exitCode, 0) << bad << ": " << r.output;
    // Refusing must also leave the preferences untouched, or the next launch would take the bad
    // name for a profile.
    EXPECT_FALSE(r.dump["prefs"].contains("PlayerName")) << bad;
  }
}

TEST(MenuScenario, AGoodNameIsStoredGreetedAndShownOnTheBadge) {
  TempDir dir;
  // In a raw string the \n of the greeting stays a backslash and an n, so the expectation remains
  // one script line.
  auto r = RunScenario(R"(
wait-scene TutorialMenu 10
frames 2
type playerName Mia
tap SelectAvatar4
tap SavePlayerInfo
expect-text popupPanel/Frame/heading "Greetings"
expect-text popupPanel/Frame/body "Welcome Mia, \n Hope you enjoy the game. Now lets get to work!"
expect-inactive loginPanel
tap HidePopup
expect-active ProfileBadge
expect-text loggedName Mia
expect-pref PlayerName Mia
expect-pref PlayerAvatar 4
)",
                       dir.Path());
  // The second launch reuses this directory and depends on what the first one stored, so a failed
  // first run ends the test here.
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The next launch greets nobody and shows the badge straight away.
  r = RunScenario("wait-scene TutorialMenu 10\nframes 2\nexpect-inactive loginPanel\nexpect-text loggedName Mia\n",
                  dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(MenuScenario, FirstMatchmakingStoresTheOpponentCountsDownAndOpensTheTutorial) {
  TempDir dir;
  std::string mid = dir.Path() + "/found.json";
  // The dump is written while the match has just been found, because the lit marker has to be read
  // before the countdown leads on to the next scene.
  auto r = RunScenario(std::string(kProfile) + kToMatchFound + "dump " + mid + R"(
wait 3.2
expect-text timeText 00:03
wait 1
expect-text timeText 00:02
wait 1
expect-text timeText 00:01
wait 1
expect-text timeText 00:00
expect-active modeText3
wait-scene TutorialParty 10
)",
                       dir.Path(), 5);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(mid);
  nlohmann::json found = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(found.is_discarded());
  int lit = LitMarker(found);
  int markers = AvatarCount();
  ASSERT_GE(lit, 0);
  // Also keeps the remainder below from dividing by zero when the catalog could not be read.
  ASSERT_GE(markers, 8);
  // The stored avatar is the one after the lit marker, wrapping at the end: with 8 markers, marker
  // 3 stores 4 and marker 7 stores 0.
  EXPECT_EQ(r.dump["prefs"]["OpponentAvatar"], (lit + 1) % markers);
  std::string opponent = r.dump["prefs"]["OpponentName"];
  EXPECT_TRUE(ListedNames().count(opponent)) << opponent;
  EXPECT_EQ(r.dump["prefs"]["SelectedMode"], 1);
  EXPECT_EQ(InterstitialShows(r.dump), 0) << "no interstitial on the first run";
}

TEST(MenuScenario, LaterMatchmakingOpensTheChosenThemeAfterAnInterstitial) {
  // The order matters: the index is both the suffix of the tapped button and the stored mode. For
  // i = 2 the script taps ModeisSelected2, waits for Beach and expects SelectedMode 2.
  const char* scenes[] = {"City", "Indian", "Beach", "Party"};
  for (int i = 0; i < 4; ++i) {
    TempDir dir;
    auto r = RunScenario(std::string(kProfile) + kPastFirstRun + R"(
wait-scene Menu 10
frames 2
tap PlayBtn
tap ModeisSelected)" + std::to_string(i) +
                             "\nwait-scene " + scenes[i] + " 20\n",
                         dir.Path(), 10 + i);
    ASSERT_EQ(r.exitCode, 0) << scenes[i] << ": " << r.output;
    EXPECT_EQ(r.dump["prefs"]["SelectedMode"], i);
    EXPECT_GE(InterstitialShows(r.dump), 1) << scenes[i];
  }
}

TEST(MenuScenario, BackKeyTogglesTheExitPanelAndLeavingEndsTheRunThroughTheQuitScene) {
  struct Case {
    const char* name;
    const char* profile;
    const char* under;
  };
  const Case cases[] = {
      {"saved profile", kProfile, "mainmenuPanel"},
      {"first launch, over the profile panel", "", "loginPanel"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string under = std::string("expect-active ") + c.under + "\n";
    // The last script line names a scene that doesn't exist. Leaving has to end the run during the
    // five-second wait; if the game were still running, that expectation would fail and so would
    // the exit code.
    auto r = RunScenario(std::string(c.profile) + "wait-scene TutorialMenu 10\nframes 2\n" + under + R"(back
expect-active exitPanel
back
expect-inactive exitPanel
expect-sound sound/popup.wav 2
back
tap ExitPanelFalse
expect-inactive exitPanel
)" + under + R"(back
tap ExitGame
wait 5
expect-scene NeverReached
)",
                         dir.Path());
    EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
    EXPECT_EQ(r.dump["buildIndex"], 9) << c.name;
    // Only the case that began with a name may end with one; opening and closing the exit panel
    // over the profile panel stores nothing.
    EXPECT_EQ(r.dump["prefs"].contains("PlayerName"), *c.profile != 0) << c.name;
  }
}

TEST(MenuScenario, EachThemePlaysFromTheMenuToTheResultAndBack) {
  const char* scenes[] = {"City", "Indian", "Beach", "Party"};
  for (int i = 0; i < 4; ++i) {
    TempDir dir;
    // Starts from 100 coins so that the reward can be read off the final balance. The script
    // closes an ad after entering the theme and another after the result, before it taps the
    // buttons of the screen.
    auto r = RunScenario(std::string(kProfile) + kPastFirstRun + "pref-set TotalCash int 100\n" + R"(
wait-scene Menu 10
frames 2
expect-text cashHolder 100
tap PlayBtn
tap ModeisSelected)" + std::to_string(i) +
                             "\nwait-scene " + scenes[i] + R"( 20
frames 5
wait-ad
tap-ad close
wait 0.3
tap CloseTipPanel
tap GotoContentdressesContent
tap dressesButtonsParent/ItemButton/applyButton
tap GotoCatogriesdressupCategories
tap CompleteGame
wait-active completePanel/completeButtonsContainer/GotoMainMenu 60
wait-ad
tap-ad close
wait 0.3
tap GotoMainMenu
wait-scene Menu 20
frames 2
expect-inactive loginPanel
expect-text loggedName Mia
dump
)",
                         dir.Path(), 20 + i);
    ASSERT_EQ(r.exitCode, 0) << scenes[i] << ": " << r.output;
    int cash = r.dump["prefs"]["TotalCash"];
    // The starting 100 plus a reward of either 250 or 500; both outcomes are accepted.
    EXPECT_TRUE(cash == 350 || cash == 600) << scenes[i] << ": " << cash;
    // The coin bar must show the stored balance after the return, not the 100 it showed before the
    // match.
    EXPECT_EQ(r.dump["texts"]["Canvas/mainmenuPanel/CoinBar/cashHolder"], std::to_string(cash));
    EXPECT_EQ(r.dump["prefs"]["SelectedMode"], i);
  }
}

TEST(MenuScenario, ANamesListThatIsNotUtf8IsBrokenContentAndTheOpponentGetsTheFallbackName) {
  std::string bytes;
  // Since 73 is odd, the sequence runs through all 256 byte values before repeating. It starts 11,
  // 84, 157, and 157 is a continuation byte with no lead byte before it, so the text is already
  // invalid UTF-8 at its third byte.
  for (int i = 0; i < 600; ++i) bytes += static_cast<char>((i * 73 + 11) % 256);
  testsupport::PatchedContent content({{"menu/names.txt", bytes}});
  TempDir dir;
  auto r = RunScenario(std::string(kProfile) + kToMatchFound +
                           R"(expect-log menu/names.txt is not UTF-8 text; opponents get the fallback name
)",
                       dir.Path(), 5, {"--content", content.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The whole list is rejected: no readable piece of the broken file may turn up as a name.
  EXPECT_EQ(r.dump["prefs"]["OpponentName"], "Challenger");
}
