#pragma once
// Pictures the economy panels use, looked up in the art catalog when a panel is built; a
// missing entry or file gives "" and the UI kit draws a plain colour block instead.
#include <string>

#include "engine/ui/graphic.h"
#include "game/menu/menu_art.h"

namespace game::economy_art {

// The image of catalog key "ui.<key>", or `fallback` if that file exists, else "".
inline std::string Ui(const std::string& key, const std::string& fallback = "") {
  return MenuArt::Path("ui." + key, fallback);
}

// Gives a framed image the slice size its picture needs (a plain block keeps no slicing).
inline void Frame(engine::Image* img) {
  if (img) img->sliceBorder = img->sprite.image.empty() ? 0 : MenuArt::Slice(img->sprite.image);
}

}  // namespace game::economy_art
