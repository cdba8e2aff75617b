// Match scene files: the shipped five meet the content rules; malformed ones are refused with
// an error that names the file and the field, before anything is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/content.h"
#include "game/match/match_scene_data.h"

using game::MatchSceneData;
using game::SceneLoadError;
using nlohmann::json;

namespace {
// The same list drives the loads and sets how many different stages the shipped scenes must have.
const char* const kThemes[] = {"City", "Indian", "Beach", "Party", "Casual"};

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not
// an error, so the caller's JSON parse is what fails.
std::string ReadContent(const std::string& relative) {
  std::ifstream in(engine::ContentPath(relative), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// With freeOnly set, locked items are skipped. A category whose items are all locked then counts
// 0, the same as leaving it out of the look.
int Best(const game::MatchCategoryData& c, bool freeOnly) {
  int best = 0;
  for (const auto& item : c.items)
    if (!freeOnly || !item.locked) best = std::max(best, item.score);
  return best;
}
// Locked items count here too. A single empty list would return 1 << 30 and push the total far
// over the limit of 45 checked below.
int Worst(const game::MatchCategoryData& c) {
  int worst = 1 << 30;
  for (const auto& item : c.items) worst = std::min(worst, item.score);
  return worst;
}
}  // namespace

TEST(MatchSceneFiles, ShippedScenesMeetTheContentRules) {
  std::set<std::string> stages;
  for (const char* theme : kThemes) {
    SceneLoadError error;
    std::optional<MatchSceneData> d = game::LoadMatchScene(theme, error);
    // Stops the whole test, because d is dereferenced from here on; later themes are then not
    // checked.
    ASSERT_TRUE(d) << error.Line();
    stages.insert(d->stage);
    int buttonItems = 0, locked = 0, bestWithUnlocks = 0, bestFree = 0, worst = 0, defaultLook = 0;
    for (const auto& c : d->categories) {
      const bool makeupTool = c.key == "blushes" || c.key == "eyebrows" || c.key == "eyelashes" || c.key == "lipsticks";
      // For example, lipsticks need 4 items, hair needs 8 and shoes need 6.
      const size_t minimum = makeupTool ? 4 : (c.key == "dresses" || c.key == "hair") ? 8 : 6;
      EXPECT_GE(c.items.size(), minimum) << theme << " " << c.key;
      // A look takes one item per category, so the totals add one pick from each. A category with
      // a free 9 and a locked 12 adds 12 here and 9 to bestFree.
      bestWithUnlocks += Best(c, false);
      bestFree += Best(c, true);
      worst += Worst(c);
      const bool alwaysCounted = c.key == "eyebrows" || c.key == "eyeballs" || c.key == "dresses" || c.key == "hair";
      // A negative shown means the category starts with nothing on, so there is no item to index.
      // The loader refuses an index past the end.
      if (alwaysCounted && c.shown >= 0) defaultLook += c.items[c.shown].score;
      for (const auto& item : c.items) {
        EXPECT_TRUE(std::filesystem::exists(engine::ContentPath(item.image))) << item.image;
        if (!item.icon.empty()) {
          EXPECT_TRUE(std::filesystem::exists(engine::ContentPath(item.icon))) << item.icon;
        }
        // Leaving here also keeps makeup tools out of buttonItems and locked, so the share of
        // locks below is measured over the other categories only.
        if (makeupTool) {
          EXPECT_FALSE(item.locked) << "makeup tools have no lock to open: " << theme << " " << c.key;
          continue;
        }
        ++buttonItems;
        if (item.locked) {
          ++locked;
          // A win pays 500 and a loss 250: every lock opens within a few matches.
          EXPECT_GE(item.price, 250) << theme << " " << c.key;
          // At most three wins (3 x 500) or six losses (6 x 250) pay for one item.
          EXPECT_LE(item.price, 1500) << theme << " " << c.key;
        }
      }
    }
    EXPECT_GE(bestFree, 70) << theme << ": a thoughtful look reaches the top win score";
    // Strictly greater, so in at least one category a locked item must outscore every free one.
    EXPECT_GT(bestWithUnlocks, bestFree) << theme << ": unlocks are worth having";
    EXPECT_LT(worst, 45) << theme << ": a careless look can miss 45";
    EXPECT_LT(defaultLook, 25) << theme << ": wearing only what the scene shows loses the first match";
    // The cast avoids integer division, which would give 0. The share may run from 0.19 to 0.31:
    // 12 locked of 48 passes, 16 of 48 (0.33) fails.
    EXPECT_NEAR(static_cast<double>(locked) / buttonItems, 0.25, 0.06) << theme;
    // Without this, an empty list would pass the loop below unchecked.
    EXPECT_GE(d->opponents.size(), 1u);
    for (const auto& o : d->opponents) EXPECT_TRUE(std::filesystem::exists(engine::ContentPath(o))) << o;
  }
  // The set drops duplicates, so two themes sharing a stage would leave 4 entries instead of 5.
  EXPECT_EQ(stages.size(), std::size(kThemes)) << "each theme has its own stage";
}

// Each case breaks one thing in a valid scene and expects the error to point at exactly that
// field.
TEST(MatchSceneFiles, MalformedFilesNameTheFileAndTheField) {
  const json good = json::parse(ReadContent("scenes/City.json"));
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    // Full path from the root, with list positions counted from 0; empty when the root itself is
    // wrong.
    const char* field;
  };
  // The huge score is 2 to the power 32, which would turn into a harmless 0 if it were cut to 32
  // bits before the range check.
  const Case cases[] = {
      {"negative price", [](json& j) { j["categories"]["dresses"]["items"][4]["price"] = -5; },
       "categories.dresses.items[4].price"},
      {"text price", [](json& j) { j["categories"]["hair"]["items"][1]["price"] = "cheap"; },
       "categories.hair.items[1].price"},
      {"fractional price", [](json& j) { j["categories"]["bags"]["items"][0]["price"] = 12.5; },
       "categories.bags.items[0].price"},
      {"negative score", [](json& j) { j["categories"]["shoes"]["items"][2]["score"] = -1; },
       "categories.shoes.items[2].score"},
      {"text score", [](json& j) { j["categories"]["eyebrows"]["items"][0]["score"] = "7"; },
       "categories.eyebrows.items[0].score"},
      {"missing score", [](json& j) { j["categories"]["lipsticks"]["items"][3].erase("score"); },
       "categories.lipsticks.items[3].score"},
      {"huge score", [](json& j) { j["categories"]["dresses"]["items"][0]["score"] = 4294967296LL; },
       "categories.dresses.items[0].score"},
      {"lock not a flag", [](json& j) { j["categories"]["dresses"]["items"][0]["locked"] = "yes"; },
       "categories.dresses.items[0].locked"},
      {"locked without price",
       [](json& j) {
         // Replaces the whole item, so no price from the shipped file is left behind.
         j["categories"]["necklaces"]["items"][0] = {{"image", "art/x.png"}, {"score", 1}, {"locked", true}};
       },
       "categories.necklaces.items[0].price"},
      {"path out of content", [](json& j) { j["categories"]["dresses"]["items"][0]["image"] = "../../etc/passwd"; },
       "categories.dresses.items[0].image"},
      {"absolute path", [](json& j) { j["stage"] = "/etc/passwd"; }, "stage"},
      {"missing category", [](json& j) { j["categories"].erase("headbands"); }, "categories.headbands"},
      {"items not a list", [](json& j) { j["categories"]["hair"]["items"] = 3; }, "categories.hair.items"},
      {"shown out of range", [](json& j) { j["categories"]["hair"]["shown"] = 8; }, "categories.hair.shown"},
      {"eye colour without icon", [](json& j) { j["categories"]["eyeballs"]["items"][1].erase("icon"); },
       "categories.eyeballs.items[1].icon"},
      {"bad icon colour", [](json& j) { j["categories"]["eyeballs"]["items"][1]["iconColor"] = "blue"; },
       "categories.eyeballs.items[1].iconColor"},
      {"no opponents", [](json& j) { j["opponents"] = json::array(); }, "opponents"},
      {"zero marker scale", [](json& j) { j["markers"]["winner"]["scale"] = 0; }, "markers.winner.scale"},
      {"marker without pos", [](json& j) { j["markers"]["playerLoser"].erase("pos"); }, "markers.playerLoser.pos"},
      {"other theme", [](json& j) { j["theme"] = "Beach"; }, "theme"},
      {"no stage", [](json& j) { j.erase("stage"); }, "stage"},
      {"not an object",
       [](json& j) {
         j = json::array({1, 2});
       },
       ""},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    json spoiled = good;
    c.spoil(spoiled);
    SceneLoadError error;
    // The dumped text is still valid JSON, so the refusal comes from the content rules and not
    // from the syntax. "City" is the theme the file must declare, which the "other theme" case
    // breaks.
    EXPECT_FALSE(game::ParseMatchScene(spoiled.dump(), "scenes/City.json", "City", error)) << c.what;
    EXPECT_EQ(error.file, "scenes/City.json") << c.what;
    EXPECT_EQ(error.field, c.field) << c.what << ": " << error.Line();
    EXPECT_NE(error.Line().find("scenes/City.json"), std::string::npos) << c.what;
    EXPECT_FALSE(error.message.empty()) << c.what;
  }
}

TEST(MatchSceneFiles, UnreadableFilesAreLoadErrors) {
  // One error object serves all the calls, so the exact texts below also show that a later failure
  // replaces an earlier one.
  SceneLoadError error;
  EXPECT_FALSE(game::ParseMatchScene("{\"theme\": \"City\", ", "scenes/City.json", "City", error));
  EXPECT_EQ(error.Line(), "Match scene file scenes/City.json: is not valid JSON");
  EXPECT_FALSE(game::ParseMatchScene("", "scenes/City.json", "City", error));
  EXPECT_FALSE(game::LoadMatchScene("Atlantis", error));
  EXPECT_EQ(error.Line(), "Match scene file scenes/Atlantis.json: is missing");
  // A theme name that steps out of the scenes folder is refused as well; the wording of that error
  // is left open.
  EXPECT_FALSE(game::LoadMatchScene("../City", error));
}
