#pragma once
// Pictures the economy panels use, looked up in the art catalog when a panel is built; a
// missing entry or file gives "" and the UI kit draws a plain colour block instead.
#include <string>

namespace engine {
class Image;
}

namespace game::economy_art {

// The image of catalog key "ui.<key>", or `fallback` if that file exists, else "".
std::string Ui(const std::string& key, const std::string& fallback = "");
// The 9-slice corner size the catalog gives for `image` (0: stretch it whole).
float Slice(const std::string& image);
// Gives a framed image the slice size its picture needs (a plain block keeps no slicing).
void Frame(engine::Image* img);

}  // namespace game::economy_art
