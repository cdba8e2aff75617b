/*
 * Draws the simulated ads as a full-screen card, a low banner strip or a taller banner rectangle,
 * filled from one fixed table of texts, pictures and accent colours. An ad's id goes through
 * CreativeFor to pick its table entry, so nothing is stored between frames and one id looks the
 * same as a card or a banner. DrawAdCard lays out the whole screen, while DrawAdBanner asks the
 * SDK for the banner's place and picks a layout by height. Order matters: backgrounds come first,
 * and pictures come before the badges that sit on them.
 */
#include "game/ads/ad_creatives.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend.h"
#include "engine/ui/gui.h"

namespace game {
namespace {

using engine::Color;
using engine::Rect;

constexpr float kW = engine::kScreenWidth;
constexpr float kH = engine::kScreenHeight;
// The float operand keeps this from being an integer division: the ratio is about 1.64, where 460
// / 280 in integers would give 1.
constexpr float kPictureAspect = 460.0f / 280;

const Color kInk = Color::FromBytes(45, 31, 61);
const Color kMuted = Color::FromBytes(110, 98, 124);
const Color kPaper = Color::FromBytes(252, 250, 255);
const Color kBadge = Color::FromBytes(255, 210, 63);

// Position in this table is what an ad id selects, so adding, removing or reordering entries
// changes which advertisement existing ids show. Themes and products alternate, so consecutive ids
// alternate between them too.
const AdCreative kCreatives[] = {
    {"art/themes/beach.png", "New: Beach theme!", "Sun, sea and summer looks", "Play now",
     Color::FromBytes(47, 166, 217)},
    {"art/ads/creatives/lip_gloss.png", "Shimmi lip gloss", "Shine that lasts all day", "Shop now",
     Color::FromBytes(232, 64, 127)},
    {"art/themes/party.png", "Party night is here!", "Glitter gowns for the dance floor", "Play now",
     Color::FromBytes(176, 74, 214)},
    {"art/ads/creatives/lemonade.png", "Zesty Fizz lemonade", "Sparkling, sunny and ice cold", "Order now",
     Color::FromBytes(230, 150, 0)},
    {"art/themes/indian.png", "Try the Indian theme", "Rich colours, gold and jewels", "Play now",
     Color::FromBytes(224, 102, 46)},
    {"art/ads/creatives/perfume.png", "Petalune perfume", "A garden in every spray", "Shop now",
     Color::FromBytes(138, 90, 208)},
    {"art/themes/city.png", "City style awaits", "Win the street-wear duel", "Play now",
     Color::FromBytes(74, 111, 214)},
    {"art/ads/creatives/sneakers.png", "Skipfoot sneakers", "Light as a feather, every step", "Learn more",
     Color::FromBytes(47, 154, 124)},
};

std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }

// The small "Ad" badge with its top-left corner at (x, y).
void Badge(engine::Gui& gui, float x, float y, float height) {
  // The text is 62% of the badge height, cut to a whole number, with a floor of 9 so that it stays
  // legible: height 30 gives 18, height 14 gives 8 and is raised to 9.
  const int size = std::max(9, static_cast<int>(height * 0.62f));
  gui.DrawRect({x, y, height * 1.6f, height}, kBadge);
  gui.Label({x, y, height * 1.6f, height}, Bold("Ad"), size, kInk);
}

// A call-to-action button: a coloured block with its words in white.
void ActionButton(engine::Gui& gui, Rect r, const AdCreative& ad, int size) {
  gui.DrawRect(r, ad.accent);
  gui.Label(r, Bold(ad.action), size, {1, 1, 1, 1});
}

std::string Countdown(const sdk::ShownAd& ad) {
  // A negative value means that no countdown runs, and the empty text leaves the label blank.
  if (ad.secondsLeft < 0) return "";
  // Rounding up keeps the last second visible: 4.2 shows as 5 and 0.3 as 1, and 0 appears only
  // when the time is really used up.
  const int seconds = static_cast<int>(std::ceil(ad.secondsLeft));
  return std::string(ad.format == sdk::AdFormat::Rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) +
         " s";
}

// A strip: the picture at the left, the headline (and, when there is room, its line) in the
// middle, the button at the right.
void DrawStrip(engine::Gui& gui, Rect r, const AdCreative& ad) {
  // The picture keeps its shape until it would take more than 30% of the strip. At 320x50 it is
  // about 82 wide, under the cap of 96; at 320x100 the shape asks for 164 and the cap holds it to
  // 96.
  const float pictureW = std::min(r.h * kPictureAspect, r.w * 0.3f);
  gui.DrawTexture({r.x, r.y, pictureW, r.h}, ad.picture);
  Badge(gui, r.x + 3, r.y + 3, std::clamp(r.h * 0.28f, 12.0f, 20.0f));
  const float buttonW = std::clamp(r.w * 0.24f, 72.0f, 140.0f);
  const float buttonH = r.h * 0.62f;
  const int buttonText = std::clamp(static_cast<int>(r.h * 0.2f), 11, 18);
  ActionButton(gui, {r.x + r.w - buttonW - 8, r.y + (r.h - buttonH) / 2, buttonW, buttonH}, ad, buttonText);
  const float textX = r.x + pictureW + 8;
  // The 16 is two gaps of 8, one between text and button and one between the button and the
  // strip's right edge. At 320x50 the button is 76.8 wide and about 137 remains for the text.
  const float textW = r.x + r.w - buttonW - 16 - textX;
  const int headline = std::clamp(static_cast<int>(r.h * 0.25f), 12, 22);
  // Below 60 there is no height for two lines, so the headline is centred over the full height and
  // the second line is dropped.
  if (r.h < 60) {
    gui.Label({textX, r.y, textW, r.h}, Bold(ad.headline), headline, kInk, 0);
    return;
  }
  gui.Label({textX, r.y + r.h * 0.1f, textW, r.h * 0.45f}, Bold(ad.headline), headline, kInk, 0);
  // Multiplying before dividing matters in integers: a 90-high strip has headline size 22 and gets
  // 14 here.
  gui.Label({textX, r.y + r.h * 0.55f, textW, r.h * 0.35f}, ad.line, headline * 2 / 3, kMuted, 0);
}

// The 250-high rectangle: the picture on top, the words and the button under it.
void DrawRectangle(engine::Gui& gui, Rect r, const AdCreative& ad) {
  // At 300x250 the picture is 140 high, the headline starts at 144, the second line spans 170 to
  // 192 and the button 204 to 240. The texts hang from the picture and the button from the bottom
  // edge, so a lower rectangle closes the gap between them.
  const float pictureH = std::min(r.h * 0.56f, r.w / kPictureAspect);
  gui.DrawTexture({r.x, r.y, r.w, pictureH}, ad.picture);
  Badge(gui, r.x + 4, r.y + 4, 18);
  gui.Label({r.x + 8, r.y + pictureH + 4, r.w - 16, 28}, Bold(ad.headline), 18, kInk);
  gui.Label({r.x + 8, r.y + pictureH + 30, r.w - 16, 22}, ad.line, 13, kMuted);
  ActionButton(gui, {r.x + r.w * 0.25f, r.y + r.h - 46, r.w * 0.5f, 36}, ad, 16);
}

}  // namespace

const AdCreative& CreativeFor(std::uint64_t adId) {
  // The count comes from the table itself, so it follows added entries. With the present 8, id 11
  // gives 3, the lemonade. The returned reference points into static storage and stays valid for
  // the run.
  constexpr std::uint64_t count = sizeof kCreatives / sizeof kCreatives[0];
  return kCreatives[adId % count];
}

void DrawAdCard(engine::Gui& gui, const sdk::ShownAd& shown, Rect close) {
  const AdCreative& ad = CreativeFor(shown.adId);
  gui.DrawRect({0, 0, kW, kH}, kPaper);
  Badge(gui, 24, 40, 30);
  gui.Label({82, 40, 300, 30}, Countdown(shown), 20, kMuted, 0);
  // The caller supplies this rectangle and also tests taps against it, so the drawn control and
  // the touchable one coincide.
  gui.DrawRect(close, Color::FromBytes(45, 31, 61, 200));
  gui.Label(close, Bold("X"), 28, {1, 1, 1, 1});
  const float pictureW = kW - 60;
  gui.DrawTexture({30, 150, pictureW, pictureW / kPictureAspect}, ad.picture);
  gui.Label({30, 480, kW - 60, 60}, Bold(ad.headline), 38, kInk);
  gui.Label({30, 545, kW - 60, 40}, ad.line, 24, kMuted);
  ActionButton(gui, {120, 650, kW - 240, 80}, ad, 32);
  gui.Label({30, 880, kW - 60, 30}, "Sponsored", 16, kMuted);
}

void DrawAdBanner(engine::Gui& gui, const sdk::VisibleBanner& banner) {
  const Rect r = sdk::BannerRect(banner, kW, kH);
  const AdCreative& ad = CreativeFor(banner.adId);
  gui.DrawRect(r, kPaper);
  gui.DrawRect({r.x, r.y, r.w, 2}, ad.accent);  // a fine line parts the banner from the game
  // The height alone decides the layout: a 250-high banner gets the rectangle, a 50-high or
  // 90-high one the strip.
  if (r.h >= 200) DrawRectangle(gui, r, ad);
  else DrawStrip(gui, r, ad);
}

}  // namespace game
