// The makeup tools played through the real game binary in a "City" match: a lipstick stroke
// stamps mask pieces only while the tool's tip is over the lips and is shown whole at the
// release; a glow under a dragged tool marks its tip; a blush gains opacity at frame time x 0.3 while the tip rests on
// the cheeks; the press hides the item only when its index differs from the last released tool's. Every drag is aimed
// with the positions a first run reports in the dump's makeup section.
#include <gtest/gtest.h>

#include "makeup_probe.h"
#include "support/scenario.h"

using namespace makeuptest;
using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
const std::string kCityMakeup = std::string(kPastFirstRun) + R"(pref-set TipPanel int 1
load City
wait-scene City 5
frames 2
tap gotoMakeupButton
wait 5
)";

// A point well below the lips: on the chin, where no face collider lies.
Pt Chin(const Box& lips) { return {lips.screen.x, lips.screen.y + lips.screenSize.y / 2 + 40}; }

bool InsideAnyCollider(const nlohmann::json& dump, Pt p) {
  for (const auto& c : At(At(dump, "makeup"), "colliders")) {
    const Pt s = ToPt(At(c, "screen")), z = ToPt(At(c, "screenSize"));
    if (std::fabs(p.x - s.x) <= z.x / 2 && std::fabs(p.y - s.y) <= z.y / 2) return true;
  }
  return false;
}

int ObjectsUnder(const nlohmann::json& dump, const std::string& prefix) {
  int n = 0;
  for (const auto& o : At(dump, "objects"))
    if (o.get<std::string>().rfind(prefix, 0) == 0) ++n;
  return n;
}

const char* kLipstickPieces = "playerCharacter/strokePieces/lipstickPieces/";
}  // namespace

TEST(MakeupScenario, LipstickStampsOnlyOverTheLipsAndShowsWholeOnRelease) {
  const std::string prelude = std::string(kCityMakeup) + "tap GotoContentlipsticksContent\nframes 2\n";
  TempDir probeDir;
  auto probe = RunScenario(prelude, probeDir.Path());
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  auto tool = FindTool(probe.dump, "LipstickTool1");
  auto lips = FindCollider(probe.dump, "Lipstick");
  ASSERT_TRUE(tool && lips) << probe.dump["makeup"].dump();
  const Pt chin = Chin(*lips), aside{lips->screen.x + 170, chin.y};
  ASSERT_FALSE(InsideAnyCollider(probe.dump, chin));
  ASSERT_FALSE(InsideAnyCollider(probe.dump, aside));
  const Pt left{lips->screen.x - lips->screenSize.x * 0.3, lips->screen.y};
  const Pt right{lips->screen.x + lips->screenSize.x * 0.3, lips->screen.y};

  TempDir dir;
  const std::string d = dir.Path() + "/";
  auto at = [&](Pt tip) { return tool->PointerFor(tip); };
  std::string script = prelude;
  // Down beside the face, then in under the lips: the tip never crosses a collider.
  script += Drag(tool->centre, at(aside), 0.4, true) + Drag(at(aside), at(chin), 0.3, true);
  script += "dump " + d + "off.json\n";
  script += Drag(at(chin), at(lips->screen), 0.3, true) + Drag(at(lips->screen), at(right), 0.25, true) +
            Drag(at(right), at(left), 0.5, true);
  script += "dump " + d + "on.json\n";
  script += Drag(at(left), at(chin), 0.3, true) + "dump " + d + "left.json\n";
  script += Drag(at(chin), at(chin), 0.5, true) + "dump " + d + "still.json\n";
  script += Drag(at(chin), at(chin), 0.1, false) + "frames 1\n";
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const auto off = ReadJson(d + "off.json"), on = ReadJson(d + "on.json"), leftLips = ReadJson(d + "left.json"),
             still = ReadJson(d + "still.json");
  // Pressed: the lipstick is worn but drawn only inside the pieces; nothing stamped yet.
  EXPECT_EQ(Pieces(off, "lipstick").size(), 0u);
  EXPECT_EQ(ObjectsUnder(off, kLipstickPieces), 0);
  EXPECT_EQ(At(At(off, "makeup"), "painter")["canDraw"], false);
  EXPECT_EQ(Item(off, "lipsticks", 1)["shown"], true);
  EXPECT_EQ(Item(off, "lipsticks", 1)["mask"], "VisibleInside");

  // Over the lips: one piece a frame, every one of them on the lips.
  const size_t stamped = Pieces(on, "lipstick").size();
  EXPECT_GE(stamped, 40u) << "about a second of rubbing";
  EXPECT_EQ(ObjectsUnder(on, kLipstickPieces), static_cast<int>(stamped));
  EXPECT_EQ(At(At(on, "makeup"), "painter")["canDraw"], true);
  for (const char* other : {"eyebrows", "eyelashes", "blushes"}) EXPECT_EQ(Pieces(on, other).size(), 0u) << other;
  for (const auto& p : Pieces(leftLips, "lipstick"))
    EXPECT_TRUE(lips->ContainsWorld(ToPt(p))) << p.dump() << " lies outside the lips";

  // Off the lips again: painting stops and the pieces stay until the release.
  const size_t afterLeaving = Pieces(leftLips, "lipstick").size();
  EXPECT_GE(afterLeaving, stamped);
  EXPECT_EQ(At(At(leftLips, "makeup"), "painter")["canDraw"], false);
  EXPECT_EQ(Pieces(still, "lipstick").size(), afterLeaving) << "nothing stamped while resting off the lips";

  // Released: no piece of any kind remains, the lipstick shows whole and counts as worn.
  for (const char* kind : {"lipstick", "eyebrows", "eyelashes", "blushes"})
    EXPECT_EQ(Pieces(r.dump, kind).size(), 0u) << kind;
  EXPECT_EQ(ObjectsUnder(r.dump, kLipstickPieces), 0);
  EXPECT_EQ(Item(r.dump, "lipsticks", 1)["shown"], true);
  EXPECT_EQ(Item(r.dump, "lipsticks", 1)["mask"], "None");
  EXPECT_EQ(r.dump["prefs"]["PrevTool"], 1);
  EXPECT_EQ(r.dump["fields"]["GameManager"]["lipsticksChanged"], true);
  auto back = FindTool(r.dump, "LipstickTool1");
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->centre.x, tool->centre.x, 1e-3);
  EXPECT_NEAR(back->centre.y, tool->centre.y, 1e-3);
}

// The layout entry of the object whose path ends with `suffix` and its place in the drawing
// order; null and -1 when it is not on screen.
std::pair<const nlohmann::json*, int> LayoutEntry(const nlohmann::json& dump, const std::string& suffix) {
  const auto& objects = At(At(dump, "layout"), "objects");
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string path = At(objects[i], "path").get<std::string>();
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return {&objects[i], static_cast<int>(i)};
  }
  return {nullptr, -1};
}

TEST(MakeupScenario, WhileAToolIsDraggedAGlowUnderItMarksThePointThatPaints) {
  const std::string prelude = std::string(kCityMakeup) + "tap GotoContentlipsticksContent\nframes 2\n";
  TempDir probeDir;
  auto probe = RunScenario(prelude, probeDir.Path());
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  auto tool = FindTool(probe.dump, "LipstickTool1");
  auto lips = FindCollider(probe.dump, "Lipstick");
  ASSERT_TRUE(tool && lips);
  EXPECT_EQ(LayoutEntry(probe.dump, "/toolTipGlow").first, nullptr) << "no glow before a press";

  TempDir dir;
  const std::string d = dir.Path() + "/";
  const Pt chin = Chin(*lips);
  auto r = RunScenario(
      prelude + Drag(tool->centre, tool->PointerFor(chin), 0.3, true) + "dump " + d + "chin.json\n" +
          Drag(tool->PointerFor(chin), tool->PointerFor(lips->screen), 0.2, true) + "dump " + d + "lips.json\n" +
          Drag(tool->PointerFor(lips->screen), tool->PointerFor(lips->screen), 0.05, false) + "frames 1\n",
      dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* moment : {"chin", "lips"}) {
    const auto dump = ReadJson(d + moment + ".json");
    auto dragged = FindTool(dump, "LipstickTool1");
    ASSERT_TRUE(dragged) << moment;
    const auto [glow, glowOrder] = LayoutEntry(dump, "/toolTipGlow");
    ASSERT_NE(glow, nullptr) << moment << ": the glow shows while dragging";
    const auto& rect = At(*glow, "rect");
    const Pt centre{rect[0].get<double>() + rect[2].get<double>() / 2,
                    rect[1].get<double>() + rect[3].get<double>() / 2};
    EXPECT_NEAR(centre.x, dragged->tip.x, 1) << moment;
    EXPECT_NEAR(centre.y, dragged->tip.y, 1) << moment;
    EXPECT_LT(glowOrder, LayoutEntry(dump, "/LipstickTool1").second) << moment << ": drawn under the tool";
  }
  EXPECT_EQ(LayoutEntry(r.dump, "/toolTipGlow").first, nullptr) << "gone at the release";
}

TEST(MakeupScenario, BlushGainsOpacityOnlyOverTheCheeksAndKeepsIt) {
  // The first press and release off the face picks the blush: worn, counted, invisible.
  const std::string prelude = std::string(kCityMakeup) +
                              "tap GotoContentblushesContent\nframes 2\ntap BlushesTool0\nframes 2\n";
  TempDir probeDir;
  auto probe = RunScenario(prelude, probeDir.Path());
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  EXPECT_EQ(Item(probe.dump, "blushes", 0)["shown"], true);
  EXPECT_EQ(Item(probe.dump, "blushes", 0)["alpha"], 0.0);
  EXPECT_EQ(probe.dump["fields"]["GameManager"]["blushesChanged"], true);
  auto tool = FindTool(probe.dump, "BlushesTool0");
  auto cheeks = FindCollider(probe.dump, "Blushes");
  auto lips = FindCollider(probe.dump, "Lipstick");
  ASSERT_TRUE(tool && cheeks && lips) << probe.dump["makeup"].dump();
  // The left cheek: inside the cheek box, clear of the lips and lashes boxes.
  const Pt cheek{cheeks->screen.x - cheeks->screenSize.x * 0.33, cheeks->screen.y};
  const Pt chin = Chin(*lips), aside{lips->screen.x + 170, chin.y};
  ASSERT_FALSE(InsideAnyCollider(probe.dump, chin));

  TempDir dir;
  const std::string d = dir.Path() + "/";
  auto at = [&](Pt tip) { return tool->PointerFor(tip); };
  std::string script = prelude + Drag(tool->centre, at(aside), 0.3, true) + Drag(at(aside), at(cheek), 0.3, true);
  script += "dump " + d + "c1.json\n" + Drag(at(cheek), at(cheek), 1.0, true) + "dump " + d + "c2.json\n";
  script += Drag(at(cheek), at(chin), 0.2, true) + "dump " + d + "o1.json\n";
  script += Drag(at(chin), at(chin), 0.5, true) + "dump " + d + "o2.json\n";
  script += Drag(at(chin), at(chin), 0.1, false) + "frames 1\n";
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const auto c1 = ReadJson(d + "c1.json"), c2 = ReadJson(d + "c2.json"), o1 = ReadJson(d + "o1.json"),
             o2 = ReadJson(d + "o2.json");
  auto alpha = [](const nlohmann::json& dump) { return Item(dump, "blushes", 0)["alpha"].get<double>(); };
  const double resting = c2["time"].get<double>() - c1["time"].get<double>();
  ASSERT_GT(resting, 0.9);
  EXPECT_NEAR(alpha(c2) - alpha(c1), 0.3 * resting, 0.3 / 60 * 1.5) << "frame time x 0.3 while over the cheeks";
  EXPECT_EQ(alpha(o2), alpha(o1)) << "no change off the cheeks";
  EXPECT_EQ(alpha(r.dump), alpha(o2)) << "the release keeps the opacity reached";
  for (const nlohmann::json* dump : {&c1, &c2, &o1, &o2, const_cast<const nlohmann::json*>(&r.dump)}) {
    EXPECT_EQ(Pieces(*dump, "blushes").size(), 0u) << "a blush never paints pieces";
    EXPECT_EQ(At(At(*dump, "makeup"), "painter")["canDraw"], false);
    EXPECT_EQ(Item(*dump, "blushes", 0)["mask"], "None");
  }
}

TEST(MakeupScenario, APressHidesTheItemOnlyWhenItsIndexDiffersFromTheLastReleasedTool) {
  // In order, in one match; each row presses a tool, looks at its item mid-drag, releases.
  struct Row {
    const char* panel;  // content panel to open first, or null
    const char* prefs;  // preference lines to run first
    const char* tool;
    const char* list;
    int index;
    const char* mask;  // of the item while the tool is held
  };
  const Row rows[] = {
      {"lipsticksContent", "", "LipstickTool0", "lipsticks", 0, "None"},  // nothing released yet: reads as 0
      {nullptr, "", "LipstickTool2", "lipsticks", 2, "VisibleInside"},
      {"eyebrowsContent", "", "EyebrowsTool2", "eyebrows", 2, "None"},  // same index, other kind
      {nullptr, "", "EyebrowsTool1", "eyebrows", 1, "VisibleInside"},
      {"lipsticksContent", "pref-set PrevTool int 3\n", "LipstickTool3", "lipsticks", 3, "None"},
  };
  TempDir probeDir;
  std::string probeScript = kCityMakeup;
  for (const char* panel : {"lipsticksContent", "eyebrowsContent"})
    probeScript += "tap GotoContent" + std::string(panel) + "\nframes 2\ndump " + probeDir.Path() + "/" + panel +
                   ".json\n";
  auto probe = RunScenario(probeScript, probeDir.Path());
  ASSERT_EQ(probe.exitCode, 0) << probe.output;

  TempDir dir;
  std::string script = kCityMakeup;
  int n = 0;
  std::string openPanel;
  for (const Row& row : rows) {
    if (row.panel) {
      script += "tap GotoContent" + std::string(row.panel) + "\nframes 2\n";
      openPanel = row.panel;
    }
    auto tool = FindTool(ReadJson(probeDir.Path() + "/" + openPanel + ".json"), row.tool);
    ASSERT_TRUE(tool) << row.tool;
    const Pt aside = tool->centre + Pt{-70, 0};  // held beside the list, off the face
    script += row.prefs + Drag(tool->centre, aside, 0.2, true) + "dump " + dir.Path() + "/row" + std::to_string(n++) +
              ".json\n" + Drag(aside, aside, 0.1, false) + "frames 1\n";
  }
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  n = 0;
  for (const Row& row : rows) {
    const auto held = ReadJson(dir.Path() + "/row" + std::to_string(n++) + ".json");
    EXPECT_EQ(Item(held, row.list, row.index)["shown"], true) << row.tool;
    EXPECT_EQ(Item(held, row.list, row.index)["mask"], row.mask) << row.tool;
  }
  EXPECT_EQ(r.dump["prefs"]["PrevTool"], 3);
  EXPECT_EQ(Item(r.dump, "lipsticks", 3)["mask"], "None");
}
