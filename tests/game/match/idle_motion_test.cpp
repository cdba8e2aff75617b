// The player's figure is alive while she is dressed: she blinks now and then (the closed lids
// show for a moment, every third blink twice) and breathes about her feet; the close-up holds
// still for making up, and the result gets the figure back as it stood.
#include "game/match/idle_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "match_fixture.h"

using engine::GameObject;
using game::IdleMotion;
using matchtest::MatchWorld;

namespace {

TEST(IdleMotion, TheLidsShutOnAFixedScheduleWithEveryThirdBlinkDouble) {
  struct Case {
    double t;
    bool shut;
  };
  const Case cases[] = {{0.0, false},  {2.5, false},  {2.6, true},   {2.72, true},  {2.75, false},
                        {6.85, false}, {6.95, true},  {7.1, false},  {10.05, true}, {10.2, false},
                        {10.32, true}, {10.5, false}, {15.25, true}, {15.6, false}, {40.0, false}};
  for (const Case& c : cases) EXPECT_EQ(IdleMotion::LidsShutAt(c.t, 0.13f), c.shut) << c.t << " s";
}

struct Watch {
  int shutFrames = 0, longestShut = 0, blinks = 0;
  float lowest = 1e9f, highest = -1e9f, feetDrift = 0;
};

// Steps the world `seconds` and watches the figure's lids, height and feet.
Watch Watched(MatchWorld& w, double seconds) {
  GameObject* figure = w.gm().playerCharacter.Get();
  GameObject* lids = figure->Find("eyelids");
  auto* idle = figure->GetComponent<IdleMotion>();
  Watch out;
  const float feet0 = figure->localPosition.y + figure->localScale.y * idle->feetY;
  int run = 0;
  for (int k = 0; k < std::lround(seconds * 60); ++k) {
    w.Frames(1);
    if (lids && lids->activeSelf()) {
      if (run++ == 0) ++out.blinks;
      ++out.shutFrames;
      out.longestShut = std::max(out.longestShut, run);
    } else {
      run = 0;
    }
    out.lowest = std::min(out.lowest, figure->localScale.y);
    out.highest = std::max(out.highest, figure->localScale.y);
    const float feet = figure->localPosition.y + figure->localScale.y * idle->feetY;
    out.feetDrift = std::max(out.feetDrift, std::fabs(feet - feet0));
  }
  return out;
}

TEST(IdleMotion, SheBlinksAndBreathesAboutHerFeetWhileDressingAndHoldsStillUpClose) {
  MatchWorld w;
  w.Load("City");
  ASSERT_NE(w.gm().playerCharacter->Find("eyelids"), nullptr) << "the catalog's closed lids are on the figure";
  const Watch dressing = Watched(w, 30);
  EXPECT_GE(dressing.blinks, 6) << "about one blink every four seconds";
  EXPECT_LE(dressing.longestShut, 9) << "a blink is a moment";
  EXPECT_LT(dressing.shutFrames, 30 * 60 / 10) << "the eyes are open most of the time";
  EXPECT_GT(dressing.highest - dressing.lowest, 0.006f) << "she breathes";
  EXPECT_LT(dressing.highest - dressing.lowest, 0.02f) << "slightly";
  EXPECT_LT(dressing.feetDrift, 1e-4f) << "her feet stay on the floor";

  w.gm().GotoMakeup();
  w.Seconds(4);
  const Watch makingUp = Watched(w, 12);
  EXPECT_GE(makingUp.blinks, 2);
  EXPECT_LT(makingUp.highest - makingUp.lowest, 1e-5f) << "the close-up holds still";
}

TEST(IdleMotion, TheResultGetsTheFigureAsItStood) {
  MatchWorld w;
  w.Load("City");
  game::GameManager& gm = w.gm();
  w.Seconds(2.3);  // mid-breath
  gm.CompleteGame();
  for (int k = 0; k < 40 * 30 && !gm.ResultKnown(); ++k) w.Frames(1, 1.0 / 30);
  ASSERT_TRUE(gm.ResultKnown());
  w.Seconds(6);
  // breathing makes her taller and a little narrower; the result's glides scale both alike
  for (int k = 0; k < 4; ++k) {
    const engine::Vec3 s = gm.playerCharacter->localScale;
    EXPECT_EQ(s.x, s.y) << "no breath left in the figure the result scales";
    w.Seconds(1);
  }
}

}  // namespace
