// Match scenes played through the real game binary, as a player would: the win-score ladder
// and the one-time tip, dressing through the screen's controls, a whole match to its result
// and coins, rematch answers, leaving for the menu, and broken scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/content.h"
#include "game/match/match_scene_data.h"
#include "support/scenario.h"

using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
// Every script built on this ends up as one string, so the text closes with a newline and the next
// command can be appended directly. The opponent's name is fixed here because the whole-match test
// later looks for Zoe on the result header.
const std::string kPlayer = std::string(kPastFirstRun) +
                            "pref-set PlayerName string Mia\npref-set OpponentName string Zoe\n";

int ItemScore(const game::MatchSceneData& d, const std::string& category, int index) {
  return d.Category(category).items.at(index).score;
}
// The first item from `from` on that starts open (its button applies it at once).
int OpenItem(const game::MatchSceneData& d, const std::string& category, int from) {
  // The index returned is never below `from`, so a caller passing 1 or more gets an item other
  // than item 0, or -1 when everything from there on is locked. Callers have to rule out -1 before
  // using it as an index.
  const auto& items = d.Category(category).items;
  for (int i = from; i < static_cast<int>(items.size()); ++i)
    if (!items[i].locked) return i;
  return -1;
}
}  // namespace

// All 25 loads run in one script over one preferences folder, because the ladder depends on the
// count kept in PlayingFirstTime. The first load gives 25 and count 1, the fifth gives 45 and
// count 5, and from the twentieth on the score stays at 70.
TEST(MatchScenario, WinScoreClimbsWithEveryMatchSceneAndTheTipShowsOnce) {
  const int ladder[25] = {25, 35, 35, 35, 45, 45, 45, 50, 50, 50, 55, 55, 55,
                          60, 60, 60, 65, 65, 65, 70, 70, 70, 70, 70, 70};
  // This starts from kPastFirstRun alone and leaves the TipPanel preference unset. The other
  // scripts that set it to 1 do so to keep the tip away, which here would spoil the check on the
  // first load.
  std::string script = kPastFirstRun;
  for (int k = 0; k < 25; ++k) {
    script += "load City\nframes 2\nexpect-field GameManager.winScore " + std::to_string(ladder[k]) + "\n";
    // Only the first pass expects the tip. The preference is already 1 by the end of that load,
    // and it must still be 1 after each later one.
    script += std::string(k == 0 ? "expect-active" : "expect-inactive") + " Canvas/TipPanel\n";
    script += "expect-pref PlayingFirstTime " + std::to_string(k + 1) + "\nexpect-pref TipPanel 1\n";
  }
  TempDir dir;
  auto r = RunScenario(script, dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The back key depends on what is open. With the hair list open it only closes the list and the
// camera stays; pressed again it moves to makeup; in makeup, even with the lipstick list open, it
// asks about leaving. The three-second wait gives the camera time to close in before the face is
// worked on. The lipstick drag is given in coordinates rather than by name, so a change of layout
// or framing can make it miss.
TEST(MatchScenario, DressingThroughTheScreenControls) {
  TempDir dir;
  auto r = RunScenario(std::string(kPlayer) + R"(
load City
wait-scene City 5
frames 2
expect-active Canvas/TipPanel
tap CloseTipPanel
expect-inactive Canvas/TipPanel
tap GotoContentdressesContent
expect-active Canvas/dressupPanel/dressesContent
tap dressesButtonsParent/ItemButton#1/applyButton
expect-active playerCharacter/dresses/dresses1
expect-inactive playerCharacter/dresses/dresses0
expect-field GameManager.dressChanged true
tap GotoContenthairContent
expect-inactive Canvas/dressupPanel/dressesContent
tap hairButtonsParent/ItemButton#3/applyButton
expect-active playerCharacter/hair/hair3
expect-field GameManager.hairChanged true
back
expect-inactive Canvas/dressupPanel/hairContent
expect-field GameManager.makeUpCamera false
back
expect-field GameManager.makeUpCamera true
expect-active Canvas/makeupPanel/makeupCategories
expect-active Canvas/makeupPanel/gotoDressupButton
expect-inactive Canvas/dressupPanel/gotoMakeupButton
wait 3
tap GotoContenteyeballsContent
tap eyeballsButtonsParent/ItemButton#2/applyButton
expect-active playerCharacter/eyeballs/eyeballs2
tap GotoContentlipsticksContent
drag 483 314 250 618 1.0
expect-field GameManager.lipsticksChanged true
expect-active playerCharacter/lipsticks/lipsticks1
back
expect-active Canvas/exitPanel
tap CloseExitPanel
expect-inactive Canvas/exitPanel
tap gotoDressupButton
expect-field GameManager.makeUpCamera false
expect-field GameManager.dressupCamera true
expect-active Canvas/dressupPanel/dressupCategories
)",
                       dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// One match goes through all twelve categories in a single script, so the changed flags can be
// read together from the final dump. The item indexes come from the scene file, which keeps the
// test valid when items are locked or unlocked there.
TEST(MatchScenario, EveryCategoryOpensAndPutsItsItemOn) {
  game::SceneLoadError error;
  auto city = game::LoadMatchScene("City", error);
  ASSERT_TRUE(city) << error.Line();
  struct Category {
    const char* key;
    const char* tool;
  };  // tool: the makeup tool's name
  const Category dressup[] = {{"dresses", nullptr},   {"hair", nullptr},      {"shoes", nullptr},    {"bags", nullptr},
                              {"necklaces", nullptr}, {"bracelets", nullptr}, {"headbands", nullptr}};
  const Category makeup[] = {{"eyeballs", nullptr},
                             {"blushes", "BlushesTool"},
                             {"eyebrows", "EyebrowsTool"},
                             {"eyelashes", "EyelashesTool"},
                             {"lipsticks", "LipstickTool"}};
  std::string script = std::string(kPlayer) + "pref-set TipPanel int 1\nload City\nwait-scene City 5\nframes 2\n";
  // Adds the steps for one category: open its list, put an item on, then check that it replaced
  // item 0. A category with a tool is applied by tapping the tool named with the item's index,
  // such as LipstickTool1; the others use the item's button. The lists are opened one after
  // another without going back in between.
  auto category = [&](const Category& c) {
    const std::string key = c.key;
    // Starting at 1 keeps the pick away from item 0, otherwise the two checks at the end of this
    // block would contradict each other.
    const int item = OpenItem(*city, key, 1);
    // The path leaves out the panel, so the same line serves both dress-up and makeup lists.
    script += "tap GotoContent" + key + "Content\nexpect-active " + key + "Content\n";
    if (c.tool) script += "tap " + std::string(c.tool) + std::to_string(item) + "\n";
    else script += "tap " + key + "ButtonsParent/ItemButton#" + std::to_string(item) + "/applyButton\n";
    script += "expect-active playerCharacter/" + key + "/" + key + std::to_string(item) + "\n";
    script += "expect-inactive playerCharacter/" + key + "/" + key + "0\n";
  };
  for (const Category& c : dressup) category(c);
  // The first back closes the last dress-up list and the second one changes to makeup, so both are
  // needed before any makeup category can be opened.
  script +=
      "back\nexpect-field GameManager.makeUpCamera false\nback\nexpect-field GameManager.makeUpCamera true\nwait 3\n";
  for (const Category& c : makeup) category(c);
  TempDir dir;
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The flags are written out because they can't all be built from the category keys: "dresses"
  // goes with dressChanged, while "hair" goes with hairChanged. A category added above needs its
  // flag added here too.
  for (const char* flag : {"dressChanged", "hairChanged", "shoesChanged", "bagsChanged", "necklacesChanged",
                           "braceletsChanged", "headbandsChanged", "eyeballsChanged", "blushesChanged",
                           "eyebrowsChanged", "eyelashesChanged", "lipsticksChanged"})
    EXPECT_EQ(r.dump["fields"]["GameManager"][flag], true) << flag;
}

// The expected total is worked out from the scene file and compared with the controller's field,
// the header text and the coins. Cash is read after Rematch has been tapped twice, so a payment
// repeated by those taps would show up in TotalCash.
TEST(MatchScenario, AWholeMatchIsScoredAndPaidOnce) {
  game::SceneLoadError error;
  auto city = game::LoadMatchScene("City", error);
  ASSERT_TRUE(city) << error.Line();
  // Worn: a dress, hair and shoes (picked), eyebrows and eye colour as the scene shows them
  // (item 0); the scene's default shoes would not count unpicked.
  const int dress = OpenItem(*city, "dresses", 1), hair = OpenItem(*city, "hair", 3),
            shoes = OpenItem(*city, "shoes", 2);
  // This has to come before the scores are looked up, since -1 would be used as an index there. It
  // also refuses 0, so each of the three is a real change from the first item.
  ASSERT_TRUE(dress > 0 && hair > 0 && shoes > 0);
  const int expected = ItemScore(*city, "dresses", dress) + ItemScore(*city, "hair", hair) +
                       ItemScore(*city, "eyebrows", 0) + ItemScore(*city, "eyeballs", 0) +
                       ItemScore(*city, "shoes", shoes);
  // The first button in a list has no number and the later ones carry their index: item 0 is
  // "ItemButton" and item 3 is "ItemButton#3".
  auto button = [](const char* list, int i) {
    return std::string(list) + "/ItemButton" + (i ? "#" + std::to_string(i) : "") + "/applyButton";
  };
  // 25 is the win score of the first match on the ladder, which applies because this run starts
  // with a fresh preferences folder. Reaching it exactly is a win.
  const bool win = expected >= 25;
  TempDir dir;
  // The extra 0.05 s puts the clock reading just past a change of second, when 00:04 has become
  // 00:02. Another 3 s takes the run past the end of the countdown. The interstitial is closed
  // before Rematch is tapped. The last argument is the random seed, fixed so that the opponent
  // plays the same way on each run.
  auto r = RunScenario(std::string(kPlayer) + R"(
pref-set TipPanel int 1
pref-set levelNo int 49
load City
wait-scene City 5
frames 2
tap GotoContentdressesContent
tap )" + button("dressesButtonsParent", dress) +
                           R"(
tap GotoContenthairContent
tap )" + button("hairButtonsParent", hair) +
                           R"(
tap GotoContentshoesContent
tap )" + button("shoesButtonsParent", shoes) +
                           R"(
tap CompleteGame
expect-active Canvas/completePanel
expect-active Canvas/waitPanel
expect-text Canvas/waitPanel/timeText 00:04
expect-inactive Canvas/finalizePanel
wait 2.05
expect-text Canvas/waitPanel/timeText 00:02
wait 3
expect-inactive Canvas/waitPanel
expect-active Canvas/completePanel/oponentTag
wait-active Canvas/completePanel/resultBanner 30
expect-pref FirstTime 1
expect-pref levelNo 50
expect-field GameManager.win true
wait-ad
tap-ad close
wait 0.3
tap Rematch
tap Rematch
wait 1
quit
)",
                       dir.Path(), 5);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto& fields = r.dump["fields"]["GameManager"];
  EXPECT_EQ(fields["totalScore"], expected);
  EXPECT_EQ(r.dump["prefs"]["TotalCash"], win ? 500 : 250);
  const auto& texts = r.dump["texts"];
  EXPECT_EQ(texts["Canvas/completePanel/VersusHeader/scoreText"], std::to_string(expected));
  const int opponent = std::stoi(texts["Canvas/completePanel/VersusHeader/oponentScoreText"].get<std::string>());
  if (win) {
    // A beaten opponent lands 2 to 10 points behind, both ends included: a total of 60 allows 50
    // to 58. The bounds are checked rather than one value because the score is drawn at random.
    EXPECT_GE(opponent, expected - 10);
    EXPECT_LE(opponent, expected - 2);
  } else {
    EXPECT_GE(opponent, 25);
    EXPECT_LE(opponent, 99);
  }
  EXPECT_EQ(texts["Canvas/completePanel/resultBanner/resultText"], win ? "You win!" : "You lose");
  EXPECT_EQ(texts["Canvas/completePanel/resultBanner/coinsWonText"], win ? "+500" : "+250");
  EXPECT_EQ(texts["Canvas/completePanel/VersusHeader/oponentName"], "Zoe");
  // The result asks for an interstitial; the desktop ad networks have one ready by then.
  int interstitialShows = 0;
  // Shows are added up over every network and unit, since it doesn't matter which network served
  // the ad. Units of other formats are passed over.
  for (const auto& [network, units] : r.dump["ads"]["units"].items())
    for (const auto& [id, unit] : units.items())
      if (unit["format"] == "interstitial") interstitialShows += unit["shows"].get<int>();
  EXPECT_GE(interstitialShows, 1);
}

TEST(MatchScenario, RematchIsAnsweredOneWayOrTheOther) {
  // Each seed plays the same match; the opponent's answers differ. Every run ends in one of
  // the documented outcomes, and the seeds below cover more than one.
  std::set<std::string> outcomes;
  // A new folder for each seed matters as much as the seed itself: the outcome is read from the
  // PlayingFirstTime count, which would otherwise carry over from the run before.
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    TempDir dir;
    auto r = RunScenario(std::string(kPlayer) + R"(
pref-set TipPanel int 1
load City
wait-scene City 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 40
wait-ad
tap-ad close
wait 0.3
tap Rematch
wait 13
)",
                         dir.Path(), seed);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The first load brings the count to 1, and an accepted rematch loads the match again and
    // makes it 2. The gameCompleted check then confirms that the controller in place belongs to
    // the new match.
    const bool reloaded = r.dump["prefs"]["PlayingFirstTime"] == 2;
    if (reloaded) {
      outcomes.insert("reloaded");
      EXPECT_EQ(r.dump["fields"]["GameManager"]["gameCompleted"], false) << seed;
    } else {
      outcomes.insert("refused");
      EXPECT_EQ(r.dump["texts"]["Canvas/completePanel/opponentDialogue/Text"],
                "Sorry, one match is enough for tonight!")
          << seed;
    }
  }
  // Both answers must turn up within the ten seeds. A change in how many random numbers the game
  // draws before the answer can shift the outcomes, and the range of seeds may then need to grow.
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST(MatchScenario, LeavingForTheMenu) {
  struct Case {
    const char* name;
    const char* steps;
  };
  // The result screen is left only after its interstitial has been closed. The exit question is
  // reached from makeup, because back in the dress-up view leads to makeup instead of asking.
  const Case cases[] = {
      {"result screen",
       "tap CompleteGame\nwait-active Canvas/completePanel/completeButtonsContainer 40\nwait-ad\ntap-ad close\n"
       "wait 0.3\ntap GotoMainMenu\n"},
      {"exit question", "tap gotoMakeupButton\nback\nexpect-active Canvas/exitPanel\ntap ExitGotoMainMenu\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The two waits bracket the delay before the scene changes: at 1.9 s the match is still there
    // under the loading panel, and at 2.1 s the menu has taken over.
    auto r = RunScenario(std::string(kPlayer) + "pref-set TipPanel int 1\nload City\nwait-scene City 5\nframes 2\n" +
                             c.steps +
                             "expect-sound sound/button.wav 1\nexpect-active Canvas/loadingPanel\nwait 1.9\n"
                             "expect-scene City\nwait 0.2\nexpect-scene Menu\n",
                         dir.Path());
    EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
  }
}

// Three kinds of damage are tried in one run: City has a value out of range, Party is not JSON,
// and Beach has no file at all. Each must name its own file and reason, and a failed load must not
// stop the next one from being tried.
TEST(MatchScenario, BrokenSceneFilesShowAnErrorNotAHalfBuiltMatch) {
  namespace fs = std::filesystem;
  TempDir content;
  // The rest of the content is linked rather than copied. The scenes folder is left out and made
  // as a real directory, because writing through a link would change the game's own scene files.
  for (const auto& entry : fs::directory_iterator(engine::ContentRoot()))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), fs::path(content.Path()) / entry.path().filename());
  fs::create_directory(fs::path(content.Path()) / "scenes");
  std::ifstream good(engine::ContentPath("scenes/City.json"));
  std::string text((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
  const std::string from = "\"price\": 900";
  // Without the text to replace, find would give npos and replace would throw, so a changed price
  // in City.json is reported here instead. Only the first match is altered, and the log line
  // expected below places it among the dresses.
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "\"price\": -900");
  std::ofstream(fs::path(content.Path()) / "scenes" / "City.json") << text;
  std::ofstream(fs::path(content.Path()) / "scenes" / "Party.json") << "{ not json";

  TempDir dir;
  auto r = RunScenario(std::string(kPlayer) + R"(
load City
frames 2
expect-active Canvas/loadErrorPanel
expect-inactive playerCharacter
expect-log Match scene file scenes/City.json: field categories.dresses.items
expect-log price: must be a whole number of 0 or more
load Party
frames 2
expect-active Canvas/loadErrorPanel
expect-log scenes/Party.json: is not valid JSON
load Beach
frames 2
expect-text Canvas/loadErrorPanel/loadErrorText Match scene file scenes/Beach.json: is missing
dump
tap GotoMenu
wait 0.5
expect-scene Menu
)",
                       dir.Path(), 1, {"--content", content.Path()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Each match that is built counts itself in PlayingFirstTime, so the key being absent shows that
  // none of the three loads got that far.
  EXPECT_EQ(r.dump["prefs"].count("PlayingFirstTime"), 0u) << "no match controller was ever made";
}

// The error panel's one way on is its Menu button; the phone's back key does the same: the
// same scene after it, the same sounds.
TEST(MatchScenario, TheBackKeyOnAMatchThatCouldNotBeLoadedDoesWhatItsMenuButtonDoes) {
  testsupport::PatchedContent content({{std::string("scenes/Party.json"), std::string("{ not json")}});
  nlohmann::json sounds[2];
  const char* ways[] = {"tap GotoMenu", "back"};
  // Both ways run with the same seed and a fresh folder each, which leaves the key or tap as the
  // only difference between the two sound records.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(ways[k]);
    TempDir dir;
    auto r = RunScenario(std::string(kPlayer) + "load Party\nframes 2\nexpect-active Canvas/loadErrorPanel\n" +
                             ways[k] + "\nwait 0.5\nexpect-scene Menu\n",
                         dir.Path(), 1, {"--content", content.Path()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    sounds[k] = r.dump["sounds"];
  }
  EXPECT_EQ(sounds[1], sounds[0]);
}

TEST(MatchScenario, ADamagedArtCatalogIsOneLinePerFieldAndTheMatchIsStillBuilt) {
  std::ifstream in(engine::ContentPath("art/catalog.json"));
  nlohmann::json catalog = nlohmann::json::parse(in);
  // This number is valid JSON and above zero, so a check on type or sign alone would let it
  // through. The size below likewise has two numbers but a negative width, and the last one is a
  // number written as text.
  catalog["rig"]["layers"]["body"]["ppu"] = 1e-38;         // a giant body
  catalog["rig"]["layers"]["face"]["size"] = {-336, 372};  // an odd face
  catalog["themes"]["City"]["stage"]["ppu"] = "96";        // a blank stage
  testsupport::PatchedContent content({{"art/catalog.json", catalog.dump()}});
  // The picture goes to a folder of its own, apart from the one the run is given. Taking it means
  // the scene is also drawn with the damaged entries, not just loaded.
  TempDir dir, work;
  const std::string shot = work.Path() + "/city.png";
  auto r = RunScenario(std::string(kPlayer) +
                           "pref-set TipPanel int 1\nload City\nwait-scene City 5\nframes 2\n"
                           "expect-active playerCharacter\nexpect-inactive Canvas/loadErrorPanel\nshot " +
                           shot + "\n",
                       dir.Path(), 1, {"--content", content.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string file = "catalog.json: field ";
  for (const char* field : {"rig.layers.body.ppu must be a number", "rig.layers.face.size must be two numbers",
                            "themes.City.stage.ppu must be a number"}) {
    // Counts how often the message appears, resuming one character past each hit. Zero would mean
    // the damage went unreported, and two or more that it is logged again each time the field is
    // met.
    size_t at = r.output.find(file + field), count = 0;
    for (; at != std::string::npos; at = r.output.find(file + field, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << field << "\n" << r.output;
  }
}
