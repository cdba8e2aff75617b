// How a locked item button looks: the lock's shade keeps to the button's rounded frame, the
// price sits inside its button at any length, and the opened buy panel is a card beside the
// item with its picture, the price on the pay button and the watch-ad choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "economy_fixture.h"
#include "engine/ui/event_system.h"

#ifdef DRESSUP_HAVE_SDL
#include "backend/sdl/offscreen_renderer.h"
#include "backend/sdl/rgba_image.h"
#endif

using economytest::EconomyWorld;
using game::ContentButtonScript;

namespace {
// Measures item buttons and their buy cards in screen coordinates, comparing rectangles edge by
// edge with a tolerance of 0.01 for float rounding. Tests of the open card click its button and
// run a frame before they measure, so the panel is active by then. Label and card checks look at
// sizes, positions and what a press would hit. The last test, built only with SDL, draws the scene
// and compares pixels of a locked and an open button.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.x + inner.w <= outer.x + outer.w + 0.01f &&
         inner.y + inner.h <= outer.y + outer.h + 0.01f;
}
// Opens the buy card of item button `index` of the City match's row.
ContentButtonScript* OpenCard(EconomyWorld& w, int index) {
  w.Load("City");
  ContentButtonScript* b = w.ItemButton(index);
  b->showBuyPanelButton->Click();
  w.Frames(1);
  return b;
}
// Finds the label by name under the pay button and gives null when the object or its text is
// missing, so callers assert on it before reading.
engine::Text* BuyPrice(ContentButtonScript* b) {
  engine::GameObject* row = b->buyButton->gameObject()->Find("buyPrice");
  return row ? row->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

TEST(ItemButtonTemplate, TheLockShadeIsCutLikeTheButtonFrame) {
  EconomyWorld w;
  w.Load("City");
  ContentButtonScript* b = w.ItemButton(0);
  const auto* frame = b->gameObject()->GetComponent<engine::Image>();
  const auto* shade = b->lockImage->GetComponent<engine::Image>();
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->sprite.image, frame->sprite.image) << "the frame's own picture, so its corners are round";
  // The same picture with other slice borders would stretch its corners differently, so both must
  // match for the shade to follow the frame's outline.
  EXPECT_EQ(shade->sliceBorder, frame->sliceBorder);
  const engine::Rect r = b->gameObject()->ScreenRect(), s = b->lockImage->ScreenRect();
  EXPECT_FLOAT_EQ(s.x, r.x);
  EXPECT_FLOAT_EQ(s.w, r.w);
  EXPECT_LT(shade->color.a, 1.0f) << "a shade: the item shows through";
}

TEST(ItemButtonTemplate, ThePriceFitsInsideTheButtonAtAnyLength) {
  // One to seven digits, so both the roomy case and the one that forces a small font are measured.
  for (int price : {5, 900, 1200, 99999, 1000000}) {
    economytest::RowItems() = {{price, true}};
    EconomyWorld w;
    w.Load("City");
    ContentButtonScript* b = w.ItemButton(0);
    b->showBuyPanelButton->Click();
    w.Frames(1);
    const engine::Rect item = b->gameObject()->ScreenRect(), pay = b->buyButton->gameObject()->ScreenRect();
    for (engine::Text* t : {b->priceText.Get(), BuyPrice(b)}) {
      ASSERT_NE(t, nullptr) << price;
      EXPECT_EQ(t->text, std::to_string(price));
      const engine::Rect label = t->gameObject()->ScreenRect();
      // The two labels have different bounds: the price on the lock must stay within the whole
      // item, the one on the card within the pay button.
      const engine::Rect button = t == b->priceText.Get() ? item : pay;
      EXPECT_TRUE(Inside(label, button)) << price;
      // Bold digits are at most 0.7 em wide: the number keeps to its label on one line.
      EXPECT_LE(0.7f * t->text.size() * t->fontSize, label.w) << price << " at " << t->fontSize;
      // The floor keeps the width rule from being met by shrinking the text without limit. At size
      // 8 the longest price needs 0.7 * 7 * 8 = 39.2 of label width.
      EXPECT_GE(t->fontSize, 8) << price;
    }
  }
  // Restores the shared static row for the tests that rely on three items.
  economytest::RowItems() = {{100, true}, {250, true}, {0, false}};
}

TEST(ItemButtonTemplate, TheOpenBuyPanelIsACardBesideTheItemWithItsPictureAndPrice) {
  EconomyWorld w;
  ContentButtonScript* b = OpenCard(w, 1);
  ASSERT_TRUE(EconomyWorld::Shown(b->buyPanel));
  ASSERT_NE(BuyPrice(b), nullptr);
  EXPECT_EQ(BuyPrice(b)->text, "250");
  const engine::Rect card = b->buyPanel->ScreenRect(), item = b->gameObject()->ScreenRect();
  EXPECT_LE(card.x + card.w, item.x) << "beside the item, which stays in view";
  // Screen y grows downward, so the upper limit is tested on y and the lower one on y + h.
  EXPECT_GE(card.y, 100.f) << "below the top controls";
  EXPECT_LE(card.y + card.h, 870.f) << "above the banner strip";
  engine::GameObject* picture = b->buyPanel->Find("ItemTile/Picture");
  ASSERT_NE(picture, nullptr);
  // The fixture assigns the item's picture after copying the template, so the card has to take it
  // over at run time; a picture fixed in the template would not match.
  EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite.image, b->contentImage->sprite.image);
  for (engine::GameObject* control :
       {b->buyButton->gameObject(), b->adButton->gameObject(), b->buyPanel->Find("closeBuyPanel")}) {
    ASSERT_NE(control, nullptr);
    const engine::Rect r = control->ScreenRect();
    EXPECT_TRUE(Inside(r, card)) << control->name();
    // Takes the shorter side, so a wide but flat control fails too.
    EXPECT_GE(std::min(r.w, r.h), 44.f) << control->name() << " is large enough for a finger";
    // The card stands outside the clipped list, yet a press on each control reaches it.
    EXPECT_EQ(engine::EventSystem::HitTest(w.world, {r.x + r.w / 2, r.y + r.h / 2}), control) << control->name();
  }
}

TEST(ItemButtonTemplate, TheCardsCloseControlClosesItAndTheItemStaysLocked) {
  EconomyWorld w;
  ContentButtonScript* b = OpenCard(w, 1);
  ASSERT_TRUE(EconomyWorld::Shown(b->buyPanel));
  b->buyPanel->Find("closeBuyPanel")->GetComponent<engine::Button>()->Click();
  w.Frames(1);
  EXPECT_FALSE(EconomyWorld::Shown(b->buyPanel));
  EXPECT_TRUE(EconomyWorld::Shown(b->lockImage));
  b->showBuyPanelButton->Click();
  w.Frames(1);
  EXPECT_TRUE(EconomyWorld::Shown(b->buyPanel)) << "and opens again";
}

#ifdef DRESSUP_HAVE_SDL
TEST(ItemButtonTemplate, TheLockedButtonsCornersShowWhatIsBehindLikeAnOpenOne) {
  EconomyWorld w;
  w.Load("City");
  auto renderer = backend::OffscreenRenderer::Create();
  // A machine that cannot create the renderer skips the test instead of failing it.
  if (!renderer) GTEST_SKIP() << "no software renderer";
  renderer->Render(w.world.BuildDrawList());
  // The process id keeps test processes running side by side from overwriting each other's
  // picture.
  const std::string png = (std::filesystem::temp_directory_path() /
                           ("dressup-item-button-" + std::to_string(::getpid()) + ".png"))
                              .string();
  ASSERT_TRUE(renderer->Capture(png));
  auto shot = backend::LoadRgbaImage(png);
  // Removed before the image is checked, so a failed load does not leave the file behind.
  std::filesystem::remove(png);
  ASSERT_TRUE(shot);
  const engine::Rect locked = w.ItemButton(0)->gameObject()->ScreenRect();
  // Item 2 of the default row starts open and serves as the reference; the assertion below
  // confirms that it has no shade.
  const engine::Rect open = w.ItemButton(2)->gameObject()->ScreenRect();
  ASSERT_FALSE(EconomyWorld::Shown(w.ItemButton(2)->lockImage));
  // Offsets count from the rectangle's top-left corner, and the cast drops fractions to reach a
  // whole pixel.
  auto px = [&](const engine::Rect& r, float dx, float dy) {
    return shot->At(static_cast<int>(r.x + dx), static_cast<int>(r.y + dy));
  };
  for (float d : {5.f, 7.f}) {
    // Near a rounded corner what lies behind the button shows through, so both buttons must give
    // the same colour. A shade with square corners would darken only the locked one.
    EXPECT_EQ(px(locked, d, d), px(open, d, d)) << "top-left corner, " << d << " px in";
    EXPECT_EQ(px(locked, locked.w - d, locked.h - d), px(open, open.w - d, open.h - d)) << "bottom-right corner";
  }
  // Samples the middle of the top edge, 6 px down. Without this check the corner comparison would
  // also pass if no shade were drawn at all.
  const backend::Rgba a = px(locked, locked.w / 2, 6), b = px(open, open.w / 2, 6);
  EXPECT_LT(a.r + a.g + a.b, b.r + b.g + b.b) << "the frame itself is shaded";
}
#endif
