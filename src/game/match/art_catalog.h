#pragma once
// The art catalog (content/art/catalog.json) as the match scenes read it: where each item,
// opponent, stand and stage picture goes on the shared character rig, the rig's own layers,
// the face colliders, and the paths of screen art, effects and icons. Read once per run;
// a missing or damaged catalog is logged in one line and every lookup falls back (items are
// then placed by their category's anchor and drawn at 100 px per unit).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math_types.h"

namespace game {

// A picture's place on the rig: image centre relative to the character root (world units,
// y up), pixels per world unit and pixel size.
struct ArtPlacement {
  std::string image;
  engine::Vec2 pos;
  float ppu = 100;
  engine::Vec2 size;
  int order = 0;  // rig layers only: sorting order
  std::string color;  // eye colours and their icons: "#rrggbb" (empty when none)
};

struct ArtFaceCollider {
  std::string tag;  // "Lipstick", "Eyebrows", "Eyelashes", "Blushes"
  engine::Vec2 center, size;
};

struct ArtTool {
  std::string image;
  engine::Vec2 tip;   // painting point: pixel offset from the image centre, y down
  engine::Vec2 size;
};

class ArtCatalog {
 public:
  // The run's catalog, read on first use.
  static const ArtCatalog& Get();
  // Parses catalog text; `source` names it in the log line of a failure.
  static ArtCatalog Parse(const std::string& text, const std::string& source);

  bool loaded = false;
  engine::Vec2 faceCentre{-0.17f, 3.55f};  // rig space
  float feetY = -3.0f;
  std::vector<ArtPlacement> rigLayers;  // body, face, eyes, mouth (with their orders)
  std::vector<ArtFaceCollider> faceColliders;
  std::vector<std::string> avatars;

  // Placement of an item, opponent, stand or stage picture by its path; null when unknown.
  const ArtPlacement* Find(const std::string& image) const;
  // Sorting order of a category's layer ("dresses", "hair"...), or `fallback`.
  int SortOrder(const std::string& category, int fallback) const;
  // A path from one of the catalog's path tables ("ui", "tabs", "fx", "result"), or "".
  // Lists in a table (the confetti pieces) are kept as key0, key1, ...
  std::string Path(const std::string& table, const std::string& key) const;
  // A makeup tool by kind ("lipsticks", "blushes", "eyelashes", "eyebrows").
  std::optional<ArtTool> Tool(const std::string& kind) const;
  // The 9-slice corner size of an image meant to be stretched, or 0.
  float NinePatch(const std::string& image) const;
  // Every picture of the rig, the screen art tables, the tools and the avatars (not the items).
  std::vector<std::string> SharedPictures() const;
  // The theme's list of a category's pictures (item order), for tools and checks.
  const std::vector<ArtPlacement>* ThemeItems(const std::string& theme, const std::string& category) const;

 private:
  std::map<std::string, ArtPlacement> placements;
  std::map<std::string, int> sortOrders;
  std::map<std::string, std::map<std::string, std::string>> paths;
  std::map<std::string, ArtTool> tools;
  std::map<std::string, float> ninePatch;
  std::map<std::string, std::map<std::string, std::vector<ArtPlacement>>> themeItems;
};

// "#rrggbb" (or "#rrggbbaa") as a colour; nullopt when malformed.
std::optional<engine::Color> ParseHexColor(const std::string& text);

}  // namespace game
