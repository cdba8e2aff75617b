#pragma once
// The advertisements the desktop ad stand-ins show: made-up products and the game's own themes,
// drawn as a player knows ads, with an "Ad" badge, a call to action, the countdown and the close
// control. No unit identifier or network name is ever drawn; those are the inspector's. Which
// advertisement an ad object shows is fixed by its id, so a run replays the same ads.
#include <cstdint>

#include "engine/math_types.h"
#include "sdk/ads/ad_screen.h"

namespace engine {
class Gui;
}

namespace game {

struct AdCreative {
  const char* picture;   // content path, 460x280 or the same shape
  const char* headline;  // "New: Beach theme!"
  const char* line;      // one line under it
  const char* action;    // the call-to-action button: "Play now"
  engine::Color accent;  // the button's colour
};

// The advertisement an ad object (by its simulator id) shows.
const AdCreative& CreativeFor(std::uint64_t adId);

// The full-screen card of `ad`, its close control at `close`.
void DrawAdCard(engine::Gui& gui, const sdk::ShownAd& ad, engine::Rect close);
// A banner strip (or the 250-high rectangle) where the banner sits on the design screen.
void DrawAdBanner(engine::Gui& gui, const sdk::VisibleBanner& banner);

}  // namespace game
