#pragma once
// The part of the dump's "layout" section that says whether anything covers the look: where
// the player's character, her face and her feet are on screen, and what floats over the stage.
//   look:     {character, face, feet: [x, y, w, h], framing: "figure"|"closeUp"} while a match
//             scene shows the player's character (absent otherwise). character is the union of
//             her shown pictures (body and worn items, not her stand); face the union of the
//             face's paint areas; feet her shoes (or the foot of her figure). "figure" when her
//             whole height fits the screen (dressing, the count, the result), else "closeUp".
//   overlays: [{path, kind: "hint"|"tag"|"card"|"pointer", rect, parts}] of the LookOverlay
//             pieces on show; parts are their shown graphics, rect the union of the parts.
//   effects:  [{path, rect, overCharacter}] of the world effects with live particles, except
//             the pick effects on the character herself; rect holds their particles and their
//             pictures, overCharacter says they are drawn over her (not behind).
//   dialogs:  [path] of the pictures on show that take presses on the whole screen (a dialog's
//             backdrop, a loading cover).
#include <nlohmann/json_fwd.hpp>

#include "engine/world.h"

namespace scenario {

// The four entries above, to merge into the layout section.
nlohmann::json LookLayout(engine::World& world);

}  // namespace scenario
