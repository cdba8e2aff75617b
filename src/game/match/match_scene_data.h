#pragma once
// A match scene's content, read at run time from content/scenes/<Theme>.json: the items of
// each of the twelve categories (picture, points, lock flag, price, tags, for eye colours and
// bracelets the button icon, for makeup the tool's picture), which item the character wears
// at the start, the stage, the opponents, the result markers, the scene's texts and the tags
// of the items that fit its theme (they score high). The file
// is checked completely before anything is built: a missing or malformed file is one error
// naming the file and the field.
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/math_types.h"

namespace game {

// The twelve category keys of a scene file, in the catalogue's order.
inline constexpr const char* kMatchCategories[] = {"dresses",  "hair",      "shoes",     "bags",
                                                   "eyeballs", "bracelets", "headbands", "necklaces",
                                                   "blushes",  "eyebrows",  "eyelashes", "lipsticks"};

struct MatchItemData {
  std::string name;   // object name of the item (defaults to category + index)
  std::string image;  // content-relative picture, placed through the art catalog
  int score = 0;
  bool locked = false;
  int price = 0;
  std::string icon;               // eye colours and bracelets: the button's picture
  std::string iconColor;          // eye colours: "#rrggbb" tint of the icon
  std::string tool;               // makeup: the tool's picture in the item's shade (empty: the plain tool)
  std::vector<std::string> tags;  // what the item is ("elegant", "glam", ...)
};

struct MatchCategoryData {
  std::string key;  // "dresses" ...
  int shown = -1;   // the item worn at the start, or -1 for none
  std::vector<MatchItemData> items;
};

struct MatchMarker {
  engine::Vec2 pos;
  float scale = 1;
};

struct MatchSceneData {
  std::string file;  // content-relative path it was read from
  std::string theme;
  std::string title;
  std::string stage;
  std::string resultStage;  // backdrop of the result screen (defaults to the stage)
  float lerpTime = 1.5f;
  std::string tip, playerBubble, opponentBubble;
  std::string look;                           // the theme's words shown while dressing (what scores)
  std::vector<std::string> fits;              // item tags that fit the theme
  std::vector<MatchCategoryData> categories;  // all twelve, in kMatchCategories order
  std::vector<std::string> opponents;
  std::string stand;
  MatchMarker playerFinalize, opponentStand, winner, playerLoser, opponentLoser;

  // The category with key `key` (always present in a loaded scene).
  const MatchCategoryData& Category(const std::string& key) const;
  // The item carries a tag of `fits`.
  bool Fits(const MatchItemData& item) const;
  // Every picture the file names: the stage first, then what is worn at the start, then the
  // rest of the items, their icons and tools, the opponents and the stand.
  std::vector<std::string> Pictures() const;
};

struct SceneLoadError {
  std::string file;
  std::string field;    // e.g. "categories.dresses.items[2].price"; empty for the whole file
  std::string message;  // what is wrong with it
  // One line for the log and the error panel.
  std::string Line() const;
};

// Parses scene file text. `file` names it in errors; `theme` is the scene it must describe.
std::optional<MatchSceneData> ParseMatchScene(const std::string& text, const std::string& file,
                                              const std::string& theme, SceneLoadError& error);
// Reads and parses content/scenes/<theme>.json.
std::optional<MatchSceneData> LoadMatchScene(const std::string& theme, SceneLoadError& error);
// The pictures the match scene `scene` shows (its file's pictures, then the rig and screen art
// of the catalog), without repeats, for the renderer to decode before the scene opens; empty
// when the scene's file cannot be read.
std::vector<std::string> MatchScenePictures(const std::string& scene);
// Asks `renderer` to decode the pictures of match scene `scene` ahead (MatchScenePictures).
void PrefetchMatchPictures(engine::Renderer& renderer, const std::string& scene);

}  // namespace game
