// The dump's layout section: what kind each UI object is, where it shows once scroll views
// have clipped it, and whether a label holds more text than its box.
#include "scenario/layout_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "game/core/ui_kit.h"

namespace {
using nlohmann::json;
namespace ui = game::ui;

// A world whose one scene is built by `build` on a full-screen canvas.
struct LayoutFixture {
  engine::World world;
  explicit LayoutFixture(std::function<void(engine::GameObject*)> build) {
    world.SetBuildList({{"S", [build] { build(ui::MakeCanvas("Canvas")); }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
    world.Step(1.0 / 60, {});
  }
  json Entry(const std::string& path) {
    const json section = scenario::LayoutSection(world);
    for (const json& o : section["objects"])
      if (o["path"] == path) return o;
    return nullptr;
  }
};

TEST(LayoutDump, TextThatNeedsMoreRoomThanItsBoxOverflows) {
  struct Case {
    const char* text;
    engine::Rect box;
    int size;
    bool overflows;
  };
  const Case cases[] = {
      {"Play", {0, 0, 200, 40}, 28, false},
      {"Play", {0, 0, 40, 40}, 28, true},                           // the word is wider than the box
      {"Share your look with friends", {0, 0, 200, 40}, 28, true},  // wraps into more lines than fit
      {"Share your look with friends", {0, 0, 200, 160}, 28, false},
      {"Welcome Mia,\nhave fun", {0, 0, 300, 40}, 28, true},  // a forced second line
      {"", {0, 0, 1, 1}, 28, false},
  };
  for (const Case& c : cases) {
    LayoutFixture f([&](engine::GameObject* canvas) { ui::MakeText(canvas, "Label", c.box, c.text, c.size); });
    json e = f.Entry("Canvas/Label");
    ASSERT_FALSE(e.is_null()) << c.text;
    EXPECT_EQ(e["kind"], "text");
    EXPECT_EQ(e["overflows"], c.overflows) << c.text << " in " << c.box.w << "x" << c.box.h;
  }
}

TEST(LayoutDump, LabelsReportTheSizeAndLinesTheyAreDrawnWith) {
  struct Case {
    const char* text;
    int minFontSize;
    engine::TextOverflow overflow;
    int lines;
    bool overflows;
    bool shrinks;
  };
  using engine::TextOverflow;
  const Case cases[] = {
      {"2147483647", 0, TextOverflow::Wrap, 2, true, false},  // broken between digits
      {"2147483647", 12, TextOverflow::Wrap, 1, false, true},
      {"99", 12, TextOverflow::Wrap, 1, false, false},  // fits: keeps its own size
      {"a name far too long for its box", 0, TextOverflow::OneLineShowEnd, 1, false, false},  // cut by design
      {"a name far too long for its box", 0, TextOverflow::OneLineShowStart, 1, false, false},
  };
  for (const Case& c : cases) {
    LayoutFixture f([&](engine::GameObject* canvas) {
      engine::Text* t = ui::MakeText(canvas, "Label", {0, 0, 86, 48}, c.text, 24, ui::palette::kInk, true);
      t->minFontSize = c.minFontSize;
      t->overflow = c.overflow;
    });
    const json e = f.Entry("Canvas/Label");
    ASSERT_FALSE(e.is_null()) << c.text;
    EXPECT_EQ(e["lines"], c.lines) << c.text << " " << c.minFontSize;
    EXPECT_EQ(e["overflows"], c.overflows) << c.text << " " << c.minFontSize;
    if (c.shrinks) {
      EXPECT_LT(e["fontSize"].get<int>(), 24) << c.text;
      EXPECT_GE(e["fontSize"].get<int>(), c.minFontSize) << c.text;
    } else {
      EXPECT_EQ(e["fontSize"], 24) << c.text;
    }
  }
}

TEST(LayoutDump, KindsAndRectanglesOfTheObjectsOnShow) {
  LayoutFixture f([](engine::GameObject* canvas) {
    ui::MakeButton(canvas, "Go", {20, 30, 120, 60}, "", "Go", nullptr);
    ui::MakeImage(canvas, "Picture", {200, 300, 50, 40}, "");
    ui::MakeNode(canvas, "Group", {0, 0, 10, 10});
    ui::MakeImage(canvas, "Hidden", {0, 0, 10, 10}, "")->gameObject()->SetActive(false);
  });
  EXPECT_EQ(f.Entry("Canvas/Go")["kind"], "button");
  EXPECT_EQ(f.Entry("Canvas/Go")["rect"], json::array({20, 30, 120, 60}));
  EXPECT_EQ(f.Entry("Canvas/Go/Label")["kind"], "text");
  EXPECT_EQ(f.Entry("Canvas/Picture")["kind"], "image");
  EXPECT_EQ(f.Entry("Canvas/Picture")["rect"], json::array({200, 300, 50, 40}));
  EXPECT_TRUE(f.Entry("Canvas/Group").is_null());                     // draws nothing, takes no press
  EXPECT_TRUE(f.Entry("Canvas/Hidden").is_null());                    // not active
  EXPECT_FALSE(scenario::LayoutSection(f.world).contains("banner"));  // no ad networks in this world
}

TEST(LayoutDump, ScrollViewsClipWhatTheyHoldAndHideWhatIsScrolledAway) {
  // A view 100 px tall over a column of four 80 px cells: the first shows whole, the second
  // in part, the others not at all.
  LayoutFixture f([](engine::GameObject* canvas) {
    ui::ScrollList list = ui::MakeScrollList(canvas, "List", {0, 100, 100, 100}, engine::LayoutGroup::Axis::Vertical,
                                             {100, 80}, 1);
    auto* layout = list.content->GetComponent<engine::LayoutGroup>();
    layout->spacing = layout->padding = 0;
    for (int i = 0; i < 4; ++i) ui::MakeImage(list.content, "Cell" + std::to_string(i), {0, 0, 100, 80}, "");
  });
  EXPECT_EQ(f.Entry("Canvas/List/Content/Cell0")["rect"], json::array({0, 100, 100, 80}));
  EXPECT_EQ(f.Entry("Canvas/List/Content/Cell1")["rect"], json::array({0, 180, 100, 20}));
  EXPECT_TRUE(f.Entry("Canvas/List/Content/Cell2").is_null());
  EXPECT_TRUE(f.Entry("Canvas/List/Content/Cell3").is_null());
}

}  // namespace
