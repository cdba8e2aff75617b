// The result ribbon's words read clearly: their colour stands out from the ribbon behind them
// by at least the 4.5 : 1 contrast that text needs, for a win and for a loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/frame_capture.h"
#include "game/match/match_fixture.h"

namespace {

double Luminance(double r, double g, double b) {
  auto lin = [](double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The colour most of a box shows (channel medians): the ribbon behind the words.
backend::Rgba Behind(const backend::RgbaImage& img, engine::Rect r) {
  std::vector<int> ch[3];
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      const backend::Rgba p = img.At(x, y);
      ch[0].push_back(p.r), ch[1].push_back(p.g), ch[2].push_back(p.b);
    }
  auto mid = [&](int k) {
    std::nth_element(ch[k].begin(), ch[k].begin() + ch[k].size() / 2, ch[k].end());
    return static_cast<uint8_t>(ch[k][ch[k].size() / 2]);
  };
  return {mid(0), mid(1), mid(2), 255};
}

TEST(ResultRibbon, ItsWordsStandOutFromTheRibbonByFourAndAHalfToOne) {
  for (bool playerWins : {true, false}) {
    matchtest::MatchWorld w(1, 4);
    w.Load("City");
    game::GameManager& gm = w.gm();
    gm.winScore = playerWins ? 1 : 99;
    gm.CompleteGame();
    engine::GameObject* ribbon = gm.completePanel->Find("resultBanner");
    // The ribbon comes with the result once the player's character has reached her spot.
    for (int k = 0; k < 45 * 30 && !matchtest::MatchWorld::Shown(ribbon); ++k) w.Frames(1, 1.0 / 30);
    w.Frames(10);
    ASSERT_TRUE(matchtest::MatchWorld::Shown(ribbon));
    auto frame = gametest::CaptureFrame(w.world);
    if (!frame) GTEST_SKIP() << "no software renderer";
    for (const char* label : {"resultText", "coinsWonText"}) {
      auto* t = ribbon->Find(label)->GetComponent<engine::Text>();
      const backend::Rgba back = Behind(*frame, t->gameObject()->ScreenRect());
      const double words = Luminance(t->color.r * 255, t->color.g * 255, t->color.b * 255);
      const double behind = Luminance(back.r, back.g, back.b);
      const double ratio = (std::max(words, behind) + 0.05) / (std::min(words, behind) + 0.05);
      EXPECT_GE(ratio, 4.5) << label << (playerWins ? " (win)" : " (loss)") << " on " << int(back.r) << ","
                            << int(back.g) << "," << int(back.b);
    }
  }
}

}  // namespace
