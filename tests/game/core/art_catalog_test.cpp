// The art catalog is checked as it is read: a number out of range or of the wrong kind is one
// log line naming the file and the field, and the field falls back to something sane.
#include "game/core/art_catalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {
using game::ArtCatalog;
using nlohmann::json;

// Parses a small in-memory catalog and checks both what the lookups return and what is logged. The
// text below is the good baseline: one test reads it unchanged, another checks the pixel scale of
// screen art, and a table test spoils one field at a time and expects one log line and a fallback.
// The last test feeds in text that is no catalog at all. Expected numbers throughout refer to this
// text, so a change here must be carried into the tests.
const char* kCatalog = R"({
  "rig": {"faceCentre": [-0.17, 3.55], "feetY": -3,
          "layers": {"body": {"image": "art/rig/body.png", "pos": [0, 0.025], "ppu": 400, "size": [920, 2540],
                              "order": 10}}},
  "sortOrder": {"dresses": 30},
  "faceColliders": [{"tag": "Lipstick", "center": [-0.16, 3.17], "size": [0.34, 0.18]}],
  "themes": {"City": {"stage": {"image": "art/stages/city.png", "pos": [0, 0], "ppu": 96, "size": [576, 1008]},
                      "closeUp": {"image": "art/stages/city_close_up.png", "pos": [-0.17, 2.9], "ppu": 480,
                                  "size": [1200, 2080]},
                      "card": "art/themes/city.png",
                      "items": {"dresses": [{"image": "art/items/d0.png", "pos": [0, 0.675], "ppu": 160,
                                             "size": [288, 632]}],
                                "hair": [{"image": "art/items/h0.png", "pos": [0, 3.2], "ppu": 480, "size": [768, 1344],
                                          "behind": {"image": "art/items/h0_behind.png", "pos": [0, 2.1], "ppu": 480,
                                                     "size": [744, 336]}}]}}},
  "tools": {"lipsticks": {"image": "art/tools/lipstick.png", "tip": [0, -63], "size": [120, 160]}},
  "ninePatch": {"art/ui/panel.png": 24},
  "screenScale": 2,
  "uiMeta": {"pointerHand": {"tip": [-30, -50]}},
  "ui": {"coin": "art/ui/coin.png", "spinner": {"image": "art/ui/spinner.png"}},
  "fx": {"confetti": ["art/fx/c0.png", "art/fx/c1.png"]},
  "avatars": ["art/avatars/a0.png", "art/avatars/a1.png"]
})";

// The body is the only rig layer in the baseline, so it is at index 0; at() throws if the layer
// was dropped, where indexing would read out of bounds.
const game::ArtPlacement& Body(const ArtCatalog& c) { return c.rigLayers.at(0); }

TEST(ArtCatalog, AGoodCatalogIsReadWithoutALogLine) {
  // The capture must exist before Parse runs, because the lines are logged during parsing.
  engine::LogCapture log;
  const ArtCatalog c = ArtCatalog::Parse(kCatalog, "catalog.json");
  // GoogleTest evaluates the streamed message only when the check fails, so front() is never
  // called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(Body(c).ppu, 400);
  EXPECT_EQ(Body(c).order, 10);
  // The second argument is the answer for a missing name; 30 shows that the catalog's value wins
  // over it.
  EXPECT_EQ(c.SortOrder("dresses", 0), 30);
  ASSERT_NE(c.Find("art/stages/city.png"), nullptr);
  EXPECT_EQ(c.Find("art/stages/city.png")->ppu, 96);
  EXPECT_EQ(c.Find("art/items/d0.png")->size.y, 632);
  EXPECT_EQ(c.Tool("lipsticks")->tip.y, -63);
  EXPECT_EQ(c.NinePatch("art/ui/panel.png"), 24);
  // The answer has two levels: a null pointer for a name the catalog lacks, and an empty value
  // behind a valid pointer for an entry whose tip could not be used. Both must be tested before
  // the tip is read.
  ASSERT_TRUE(c.HandTip("pointerHand") && *c.HandTip("pointerHand"));
  EXPECT_EQ((*c.HandTip("pointerHand"))->x, -30);
  EXPECT_EQ(c.HandTip("pointerHandLeft"), nullptr);
  EXPECT_EQ(c.Entry("ui.coin"), "art/ui/coin.png");
  // An entry may be a plain path or an object with an "image" field; both give the path.
  EXPECT_EQ(c.Entry("ui.spinner"), "art/ui/spinner.png");
  EXPECT_EQ(c.Entry("themes.City.card"), "art/themes/city.png");
  // The digit at the end of the name picks from the list, counting from 0: "confetti1" is the
  // second picture, c1.png.
  EXPECT_EQ(c.Path("fx", "confetti1"), "art/fx/c1.png");
  EXPECT_EQ(c.Entries("fx.confetti").size(), 2u);
  EXPECT_EQ(c.avatars, (std::vector<std::string>{"art/avatars/a0.png", "art/avatars/a1.png"}));
  // A close-up is looked up by the path of its stage picture, not by the theme's name.
  ASSERT_NE(c.CloseUpOf("art/stages/city.png"), nullptr);
  EXPECT_EQ(c.CloseUpOf("art/stages/city.png")->ppu, 480);
  EXPECT_EQ(c.CloseUpOf("art/stages/beach.png"), nullptr);
  ASSERT_NE(c.BehindOf("art/items/h0.png"), nullptr);
  // The position is held as a float, so the expected value needs the f suffix: 2.1 as a double is
  // a slightly different number and would not compare equal.
  EXPECT_EQ(c.BehindOf("art/items/h0.png")->pos.y, 2.1f);
  EXPECT_EQ(c.BehindOf("art/items/d0.png"), nullptr);
}

TEST(ArtCatalog, ScreenArtHasTheScreenScaleInPixelsPerUnitAndOtherPicturesOnePixelPerDesignPixel) {
  const ArtCatalog c = ArtCatalog::Parse(kCatalog, "catalog.json");
  EXPECT_EQ(c.screenScale, 2);
  // Screen art gets 100 times the screen scale, here 100 * 2 = 200, so a picture drawn at double
  // size keeps its design size. Pictures that are not screen art stay at 100.
  EXPECT_EQ(c.UiPixelsPerUnit("art/ui/coin.png"), 200);
  EXPECT_EQ(c.UiPixelsPerUnit("art/avatars/a1.png"), 200);
  EXPECT_EQ(c.UiPixelsPerUnit("art/ui/panel.png"), 200) << "named only as a sliced picture";
  EXPECT_EQ(c.UiPixelsPerUnit("art/items/d0.png"), 100) << "placed on the rig, by its own ppu";
  EXPECT_EQ(c.UiPixelsPerUnit("art/ads/creatives/lemonade.png"), 100) << "not in the catalog";
  // With no catalog entries the scale cannot apply, and the plain 100 is the answer.
  EXPECT_EQ(ArtCatalog::Parse("{}", "catalog.json").UiPixelsPerUnit("art/ui/coin.png"), 100);
}

TEST(ArtCatalog, EachBadNumberIsOneLineNamingTheFieldAndFallsBack) {
  struct Case {
    // A JSON pointer to the field to spoil. A path that does not exist yet is created, which is
    // how the cape layer and a second face collider are added. A slash inside a key is written ~1,
    // as in the ninePatch row.
    const char* pointer;
    json bad;
    // Only the start of the logged line is compared, so a row may stop before the range or the
    // fallback text.
    const char* line;  // after "Art catalog catalog.json: field "
    std::function<bool(const ArtCatalog&)> fellBack;
  };
  // The fallback depends on the field. Rig and tool fields take a default and keep their
  // neighbours: the spoiled ppu has replaced the 400 in the text, so the 400 expected is the
  // default, while the unknown cape layer gets 100. A bad stage or item picture is dropped whole,
  // so Find gives null, but other pictures stay; a bad "behind" drops only itself. One bad face
  // collider empties the whole list, including the good first entry. A bad sort order gives the
  // caller's own fallback, 7 here.
  const Case cases[] = {
      {"/rig/layers/body/ppu", 1e38, "rig.layers.body.ppu must be a number from 1 to 10000 (it is 1e+38); using 400",
       [](const ArtCatalog& c) { return Body(c).ppu == 400 && Body(c).size.x == 920; }},
      {"/rig/layers/body/ppu", -160, "rig.layers.body.ppu must be a number",
       [](const ArtCatalog& c) { return Body(c).ppu == 400; }},
      {"/rig/layers/body/size", json::array({"920", "2540"}), "rig.layers.body.size must be two numbers from 0 to 8192",
       [](const ArtCatalog& c) { return Body(c).size.x == 920 && Body(c).ppu == 400; }},
      {"/rig/layers/body/order", 1.5, "rig.layers.body.order must be a whole number",
       [](const ArtCatalog& c) { return Body(c).order == 10; }},
      {"/rig/layers/cape", json{{"image", "art/rig/cape.png"}, {"ppu", 0}}, "rig.layers.cape.ppu must be a number",
       [](const ArtCatalog& c) { return c.rigLayers.size() == 2 && c.rigLayers[1].ppu == 100; }},
      {"/rig/faceCentre", "middle", "rig.faceCentre must be two numbers",
       [](const ArtCatalog& c) { return c.faceCentre.y == 3.55f; }},
      {"/rig/feetY", -1e9, "rig.feetY must be a number from -100 to 100",
       [](const ArtCatalog& c) { return c.feetY == -3; }},
      {"/themes/City/stage/ppu", 1e38, "themes.City.stage.ppu must be a number",
       [](const ArtCatalog& c) { return c.Find("art/stages/city.png") == nullptr; }},
      {"/themes/City/items/dresses/0/pos", json::array({1e38, 0}),
       "themes.City.items.dresses[0].pos must be two numbers",
       [](const ArtCatalog& c) { return c.Find("art/items/d0.png") == nullptr && c.Find("art/stages/city.png"); }},
      {"/themes/City/items/dresses/0/ppu", "160", "themes.City.items.dresses[0].ppu must be a number",
       [](const ArtCatalog& c) { return c.Find("art/items/d0.png") == nullptr; }},
      {"/sortOrder/dresses", "30", "sortOrder.dresses must be a whole number",
       [](const ArtCatalog& c) { return c.SortOrder("dresses", 7) == 7; }},
      {"/faceColliders/1", json{{"tag", "Blushes"}, {"center", {-0.17, 3.31}}, {"size", {-1, 0.2}}},
       "faceColliders[1].size must be two numbers", [](const ArtCatalog& c) { return c.faceColliders.empty(); }},
      {"/tools/lipsticks/tip", json::array({1e38, 0}), "tools.lipsticks.tip must be two numbers",
       [](const ArtCatalog& c) { return c.Tool("lipsticks")->tip.y == 0; }},
      {"/screenScale", 0.5, "screenScale must be a number from 1 to 8 (it is 0.5); the screen art is taken",
       [](const ArtCatalog& c) { return c.screenScale == 1 && c.UiPixelsPerUnit("art/ui/coin.png") == 100; }},
      {"/ninePatch/art~1ui~1panel.png", -24, "ninePatch.art/ui/panel.png must be a number from 0 to 1000",
       [](const ArtCatalog& c) { return c.NinePatch("art/ui/panel.png") == 0; }},
      {"/uiMeta/pointerHand/tip", json::array({"x", 1}), "uiMeta.pointerHand.tip must be two numbers",
       [](const ArtCatalog& c) { return c.HandTip("pointerHand") && !*c.HandTip("pointerHand"); }},
      {"/themes/City/items/hair/0/behind/ppu", "480", "themes.City.items.hair[0].behind.ppu must be a number",
       [](const ArtCatalog& c) { return c.BehindOf("art/items/h0.png") == nullptr && c.Find("art/items/h0.png"); }},
      {"/themes/City/items", 5, "themes.City.items must be an object",
       [](const ArtCatalog& c) { return c.Find("art/items/d0.png") == nullptr && c.Find("art/stages/city.png"); }},
  };
  for (const Case& c : cases) {
    // The baseline is parsed afresh for each row, so a bad value never carries over into the next
    // one.
    json doc = json::parse(kCatalog);
    doc[json::json_pointer(c.pointer)] = c.bad;
    engine::LogCapture log;
    const ArtCatalog catalog = ArtCatalog::Parse(doc.dump(), "catalog.json");
    // Exactly one line: a bad field must not set off further complaints about the entry it belongs
    // to. The check is fatal because the next one reads the first line.
    ASSERT_EQ(log.Lines().size(), 1u) << c.pointer;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    EXPECT_EQ(log.Lines()[0].rfind(std::string("Art catalog catalog.json: field ") + c.line, 0), 0u) << log.Lines()[0];
    EXPECT_TRUE(c.fellBack(catalog)) << c.pointer;
  }
}

TEST(ArtCatalog, TextThatIsNotACatalogIsOneLineAndEveryLookupFallsBack) {
  // The second text is well-formed JSON but an array, and it gets the same report as the cut-off
  // object and the bytes that are not UTF-8.
  for (const char* text : {"", "[1, 2]", "{\"rig\": ", "\xff\xfe"}) {
    engine::LogCapture log;
    const ArtCatalog c = ArtCatalog::Parse(text, "catalog.json");
    EXPECT_EQ(log.Count("Art catalog catalog.json is not readable JSON"), 1) << text;
    // Parse still returns a usable object; this flag is what tells it apart from a catalog that
    // was read.
    EXPECT_FALSE(c.loaded);
    EXPECT_EQ(c.Entry("ui.coin"), "");
    EXPECT_TRUE(c.Entries("avatars").empty());
    EXPECT_EQ(c.SortOrder("dresses", 4), 4);
  }
}

}  // namespace
