// The rating dialog: five stars, buttons that appear with a choice, and what a close leaves
// for the next opening.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/ads/rating.h"
#include "game/core/ui_kit.h"
#include "game/scenes/screens_ui.h"

namespace {
using engine::GameObject;
using game::Rating;

// Builds the rating dialog on a canvas in a bare world and drives its component by direct calls
// instead of taps. SetUp steps one frame and then takes the component from Rating::instance, which
// the tests use through a raw pointer into that world. Each test opens the dialog, chooses or
// closes, and reads the outcome back from the star sprites and the active flags.
class RatingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = game::ui::MakeCanvas("Canvas");
    game::screensui::BuildRatingDialog(canvas);
    world.Step(1.0 / 60, {});
    rating = Rating::instance.Get();
    // A fatal failure here makes GoogleTest skip the test body, so the tests use the pointer
    // unchecked.
    ASSERT_TRUE(rating);
  }
  // "1" for each filled star, "0" for each empty one, first to fifth.
  std::string Stars() const {
    std::string s;
    for (const auto& star : rating->Stars)
      s += star->GetComponent<engine::Image>()->sprite == rating->filled ? '1' : '0';
    return s;
  }
  // An unset reference counts as hidden, so a false answer alone does not prove that the object
  // exists.
  bool Shown(const engine::Ref<GameObject>& o) const { return o && o->activeSelf(); }
  bool Decorated(int i) const { return rating->Stars[i]->GetChild(0)->activeSelf(); }

  engine::World world;
  Rating* rating = nullptr;
};

TEST_F(RatingTest, OpeningShowsNoButtonsAndInvitesAChoice) {
  ASSERT_EQ(rating->Stars.size(), 5u);
  EXPECT_FALSE(Shown(rating->rateUs));
  rating->OpenRateus();
  EXPECT_TRUE(Shown(rating->rateUs));
  EXPECT_FALSE(Shown(rating->rateUsButton));
  EXPECT_FALSE(Shown(rating->CloseButton));
  EXPECT_EQ(Stars(), "11000");
  EXPECT_TRUE(rating->StarAnimator->enabled());
}

TEST_F(RatingTest, ChoosingAStarFillsUpToItStopsTheInvitationAndShowsTheButtons) {
  rating->OpenRateus();
  rating->StarSelected(2);
  EXPECT_EQ(Stars(), "11100");
  EXPECT_FALSE(rating->StarAnimator->enabled());
  EXPECT_TRUE(Shown(rating->rateUsButton));
  EXPECT_TRUE(Shown(rating->CloseButton));
  // After choosing index 2, the first child of stars 2, 3 and 4 must be inactive; stars 0 and 1
  // are not looked at.
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(Decorated(i)) << i;
  rating->StarSelected(0);
  EXPECT_EQ(Stars(), "10000");
  rating->StarSelected(4);
  EXPECT_EQ(Stars(), "11111");
}

TEST_F(RatingTest, ANegativeChoiceFillsNothingAndLeavesTheButtons) {
  rating->OpenRateus();
  // The index names the last star to fill, so -1 fills none, and the buttons hidden by the opening
  // stay hidden.
  rating->StarSelected(-1);
  EXPECT_EQ(Stars(), "00000");
  EXPECT_FALSE(Shown(rating->rateUsButton));
  rating->StarSelected(9);  // past the last star: every star, nothing more
  EXPECT_EQ(Stars(), "11111");
}

TEST_F(RatingTest, ClosingLeavesTheFirstTwoStarsForTheNextOpening) {
  rating->OpenRateus();
  rating->StarSelected(0);
  rating->CloseRateUs();
  EXPECT_FALSE(Shown(rating->rateUs));
  EXPECT_TRUE(rating->StarAnimator->enabled());
  // The close itself resets the stars, from 10000 to 11000, before anything opens the dialog
  // again.
  EXPECT_EQ(Stars(), "11000");
  rating->OpenRateus();
  EXPECT_EQ(Stars(), "11000");
  EXPECT_FALSE(Shown(rating->rateUsButton));
  // Without an advertising manager the rate button does nothing.
  rating->RateUs();
  EXPECT_TRUE(Shown(rating->rateUs));
}

}  // namespace
