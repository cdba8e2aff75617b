#pragma once
// The dump's "pictures" section: how much each picture on the screen is enlarged where it is
// drawn, so tests can check that a large window (twice the design size) draws every picture
// from pixels made for it.
//   {image: design pixels per picture pixel}  the most of that picture's draws on screen now
//                                             (a sliced panel: of its corners, see
//                                             engine/render/picture_scale.h)
// Pictures of the data folder (the player's photos) are listed under their "data:" names.
#include <nlohmann/json_fwd.hpp>

#include "engine/world.h"

namespace scenario {

// The section as it stands now.
nlohmann::json PictureSection(engine::World& world);
// Registers the section; call once before a scenario script is loaded.
void RegisterPictureDump();

}  // namespace scenario
