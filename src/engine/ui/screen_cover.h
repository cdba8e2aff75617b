#pragma once
// A cover that owns the whole screen, as a full-screen activity does on a phone. While a
// registered cover says it covers the screen (World::CoveringScreen), the game hears no pointer,
// text, key or back input: every such event goes to the cover instead. A press that was under
// way when the cover came up is cancelled (its drag handler hears a release, no button clicks),
// and what is left of a press that began on the cover (its moves and its release) never reaches
// the game after the cover has gone. For kGuardSeconds of real time after the cover has gone
// the game still takes no new press (nor its moves and release): a tap meant for the cover
// that lands just after it went by itself (an ad whose countdown ran out under the finger)
// reaches nothing below; the game takes input again from the first press after that.
// Pause, resume and quit still reach the game.
#include <string>

#include "engine/backend.h"

namespace engine {

class ScreenCover {
 public:
  static constexpr double kGuardSeconds = 0.3;

  virtual ~ScreenCover() = default;
  // Asked before each input event; true while this cover owns the screen.
  virtual bool CoversScreen() const = 0;
  // What covers the screen, for messages ("the ad").
  virtual std::string CoverName() const = 0;
  // An input event that the game does not get while this cover owns the screen.
  virtual void OnCoveredInput(const InputEvent& event) = 0;
};

}  // namespace engine
