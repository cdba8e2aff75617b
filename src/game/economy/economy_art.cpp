/*
 * Looks up pictures under the catalog's "ui." keys and sizes an image's corners from the sprite it
 * holds, so Frame must follow the sprite's assignment.
 */
#include "game/economy/economy_art.h"

#include "engine/ui/graphic.h"
#include "game/core/menu_art.h"

namespace game::economy_art {

std::string Ui(const std::string& key, const std::string& fallback) { return MenuArt::Path("ui." + key, fallback); }

float Slice(const std::string& image) { return MenuArt::Slice(image); }

void Frame(engine::Image* img) {
  if (img) img->sliceBorder = img->sprite.image.empty() ? 0 : Slice(img->sprite.image);
}

}  // namespace game::economy_art
