#pragma once
// The parts of the content that a web page loads after its first frame (scripts/web/site.sh
// packs them; engine/content.h says which are still to come). A screen that draws from a part
// opens once it is in, so no picture of it is ever missing; on the desktop every part is in.
namespace game {

inline constexpr const char* kMenuContent = "menu";    // the menus' and the profile panel's pictures
inline constexpr const char* kMatchContent = "match";  // the matches' pictures (items, stages, figure)

}  // namespace game
