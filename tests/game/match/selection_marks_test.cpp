// The match's lists show what is chosen: a gold ring around the open category tab, the worn
// item and the applied makeup tool, and around nothing else. Checked on the drawn frame.
#include "game/match/selection_marks.h"

#include <gtest/gtest.h>

#include "game/frame_capture.h"
#include "game/match/match_fixture.h"

namespace {
using engine::GameObject;
using matchtest::MatchWorld;

constexpr backend::Rgba kRing{255, 182, 39, 255};

// Whether the ring shows on the left edge of `entry`'s mark: the gold pixel nearest to it in
// the band a few pixels inside the mark's rectangle, at half height.
bool Ringed(const backend::RgbaImage& frame, GameObject* entry) {
  GameObject* mark = entry->Find(game::ListSelectionMarks::kMarkName);
  if (!mark) return false;
  const engine::Rect r = mark->ScreenRect();
  int best = 1 << 30;
  for (int dx = 0; dx <= 6; ++dx)
    best = std::min(
        best, gametest::ColourDistance(frame.At(static_cast<int>(r.x) + dx, static_cast<int>(r.y + r.h / 2)), kRing));
  return best < 60;
}

struct Expect {
  std::string list;  // a parent whose children are the entries
  int chosen;        // the one entry that wears the ring, or -1
};

void ExpectRings(MatchWorld& w, const std::vector<Expect>& expects, const std::string& when) {
  w.Frames(2);
  auto frame = gametest::CaptureFrame(w.world);
  if (!frame) GTEST_SKIP() << "no software renderer";
  for (const Expect& e : expects) {
    GameObject* list = w.Find(e.list);
    ASSERT_NE(list, nullptr) << e.list;
    for (int i = 0; i < list->childCount(); ++i)
      EXPECT_EQ(Ringed(*frame, list->GetChild(i)), i == e.chosen) << when << ": " << e.list << " entry " << i;
  }
}

TEST(SelectionMarks, TheOpenTabTheWornItemAndTheAppliedToolWearTheRing) {
  MatchWorld w;
  w.Load("City");
  game::GameManager& gm = w.gm();
  const std::string tabs = "Canvas/dressupPanel/dressupCategories";
  const std::string dresses = "Canvas/dressupPanel/dressesContent/dressesContentList/dressesButtonsParent";
  ExpectRings(w, {{tabs, -1}}, "no list open");

  gm.GotoContent(w.Find("Canvas/dressupPanel/dressesContent"));
  gm.PickDress(2);
  ExpectRings(w, {{tabs, 0}, {dresses, 2}}, "dress 2 worn");
  gm.PickDress(6);
  ExpectRings(w, {{tabs, 0}, {dresses, 6}}, "dress 6 worn");

  gm.GotoContent(w.Find("Canvas/dressupPanel/shoesContent"));
  ExpectRings(w, {{tabs, 2}}, "shoes open");

  gm.GotoMakeup();
  gm.GotoContent(w.Find("Canvas/makeupPanel/lipsticksContent"));
  const std::string lipsticks = "Canvas/makeupPanel/lipsticksContent/lipsticksContentList/lipsticksTools";
  ExpectRings(w, {{"Canvas/makeupPanel/makeupCategories", 4}, {lipsticks, -1}}, "no lipstick yet");
  gm.PickLipsticks(1);
  ExpectRings(w, {{lipsticks, 1}}, "lipstick 1 applied");
}

}  // namespace
