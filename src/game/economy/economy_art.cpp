#include "game/economy/economy_art.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content.h"
#include "engine/log.h"
#include "game/menu/menu_art.h"

namespace game::economy_art {
namespace {
// The catalog's "ninePatch" table (image path -> corner size), read once.
const nlohmann::json& NinePatch() {
  static const nlohmann::json table = [] {
    std::ifstream in(engine::ContentPath("art/catalog.json"), std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(ss.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("ninePatch") ||
        !root["ninePatch"].is_object()) {
      engine::Log("Art catalog has no usable ninePatch table; panels stretch whole");
      return nlohmann::json::object();
    }
    return root["ninePatch"];
  }();
  return table;
}
}  // namespace

std::string Ui(const std::string& key, const std::string& fallback) {
  return MenuArt::Path("ui." + key, fallback);
}

float Slice(const std::string& image) {
  const nlohmann::json& t = NinePatch();
  auto it = t.find(image);
  if (it == t.end() || !it->is_number()) return 0;
  float v = it->get<float>();
  return v > 0 && v < 1000 ? v : 0;
}

void Frame(engine::Image* img) {
  if (img) img->sliceBorder = img->sprite.image.empty() ? 0 : Slice(img->sprite.image);
}

}  // namespace game::economy_art
