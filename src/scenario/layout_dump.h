#pragma once
// The dump's "layout" section: where every active UI object sits on the 540x960 design screen,
// so tests can check that no control or caption leaves the frame, hides under the banner or
// has more text than its box holds.
//   objects: [{path, rect: [x, y, w, h], kind: "button"|"text"|"image",
//             and for texts: overflows, lines (as drawn), fontSize (as drawn, after best fit)}]
//            rect is the part left visible by the scroll views around the object; objects
//            scrolled fully out of view are not listed
//   banner:  [x, y, w, h] of the banner on show (absent when none is)
//   look, overlays, effects, dialogs: what covers the look, as scenario/look_layout.h says
#include <nlohmann/json_fwd.hpp>

#include "engine/world.h"

namespace scenario {

// The section as it stands now.
nlohmann::json LayoutSection(engine::World& world);
// Registers the section; call once before a scenario script is loaded.
void RegisterLayoutDump();

}  // namespace scenario
