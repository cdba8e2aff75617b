// Fuzzes the match scene files: whatever the text, parsing never crashes; a parsed scene has
// all twelve categories with a worn item in range and scores and prices within their limits,
// and a refused one says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/match/match_scene_data.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::SceneLoadError error;
  const auto scene = game::ParseMatchScene(text, "scenes/City.json", "City", error);
  if (!scene) {
    Check(!error.message.empty() && !error.Line().empty());
    return 0;
  }
  Check(scene->categories.size() == std::size(game::kMatchCategories));
  for (size_t i = 0; i < scene->categories.size(); ++i) {
    const game::MatchCategoryData& c = scene->categories[i];
    Check(c.key == game::kMatchCategories[i]);
    Check(c.shown >= -1 && c.shown < static_cast<int>(c.items.size()));
    for (const game::MatchItemData& item : c.items) {
      Check(item.score >= 0 && item.score <= 1000);
      Check(item.price >= 0 && item.price <= 1000000);
      Check(!item.image.empty() && item.image.find("..") == std::string::npos && item.image[0] != '/');
    }
  }
  return 0;
}
