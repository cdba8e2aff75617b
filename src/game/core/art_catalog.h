#pragma once
// The art catalog (content/art/catalog.json), read once per run by every scene: where each
// item, opponent, stand and stage picture goes on the shared character rig, the rig's own
// layers, the face colliders, the makeup tools, the 9-slice sizes, and every picture or sound
// path the scenes look up by a dotted key ("ui.playButton", "themes.City.card", "avatars").
// Every number is checked when the file is read: a value out of range or of the wrong kind
// (1e38, -5, "160") is one log line naming the file and the field, and the field takes a sane
// fallback (a listed picture then takes the place the scene gives it when the catalog does
// not list it; a rig layer's bad number its default). A missing or unreadable catalog is one
// line too, and every lookup falls back.
#include <map>
#include <optional>
#include <set>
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
  engine::Vec2 size;  // 0 x 0: unknown, read from the picture
  int order = 0;      // rig layers only: sorting order
  std::string color;  // eye colours and their icons: "#rrggbb" (empty when none)
};

struct ArtFaceCollider {
  std::string tag;  // "Lipstick", "Eyebrows", "Eyelashes", "Blushes"
  engine::Vec2 center, size;
};

struct ArtTool {
  std::string image;
  engine::Vec2 tip;  // painting point: pixel offset from the image centre, y down
  engine::Vec2 size;
};

class ArtCatalog {
 public:
  // The run's catalog, read on first use from content/art/catalog.json.
  static const ArtCatalog& Get();
  // Parses and checks catalog text; `source` names it in the log lines of its problems.
  static ArtCatalog Parse(const std::string& text, const std::string& source);

  bool loaded = false;
  engine::Vec2 faceCentre{-0.17f, 3.55f};  // rig space
  float feetY = -3.0f;
  std::vector<ArtPlacement> rigLayers;    // body, face, eyes, mouth (with their orders)
  std::optional<ArtPlacement> blinkLids;  // the closed lids the figure blinks with (rig.blink)
  std::vector<ArtFaceCollider> faceColliders;
  std::vector<std::string> avatars;
  // Pixels per design pixel of the screen art (every picture the catalog names that it does
  // not place on the rig): 2 for art made for a 1080x1920 window. The catalog's numbers for
  // screen art (tool sizes and tips, hand tips, corner sizes) are design pixels.
  float screenScale = 1;

  // Placement of an item, opponent, stand or stage picture by its path; null when unknown.
  const ArtPlacement* Find(const std::string& image) const;
  // The picture of the part of `stage` that the makeup close-up shows, made for that framing
  // (placed relative to the stage's centre); null when the catalog lists none.
  const ArtPlacement* CloseUpOf(const std::string& stage) const;
  // The picture of what shows of an item from behind the figure (hair round the shoulders),
  // placed on the rig like the item and drawn in the category's "...Behind" layer under the
  // body; null when the item has none.
  const ArtPlacement* BehindOf(const std::string& item) const;
  // Sorting order of a category's layer ("dresses", "hair"...), or `fallback`.
  int SortOrder(const std::string& category, int fallback) const;
  // A path from one of the catalog's path tables ("ui", "tabs", "fx", "result"), or "".
  // Lists in a table (the confetti pieces) are kept as key0, key1, ...
  std::string Path(const std::string& table, const std::string& key) const;
  // The path a dotted key names ("ui.coin", "sounds.victory", "themes.City.card"): a text
  // value, or an entry's "path", "file", "image" or "png"; "" when there is none.
  std::string Entry(const std::string& dottedKey) const;
  // The paths listed under a dotted key (an array, or an object's values in key order).
  const std::vector<std::string>& Entries(const std::string& dottedKey) const;
  // The fingertip of a tutorial hand picture (uiMeta.<key>.tip): pixel offset from the
  // picture's centre, y down. Null when the catalog lists no such hand; an empty optional
  // when its tip is malformed (logged when the catalog was read).
  const std::optional<engine::Vec2>* HandTip(const std::string& key) const;
  // A makeup tool by kind ("lipsticks", "blushes", "eyelashes", "eyebrows", "dab").
  std::optional<ArtTool> Tool(const std::string& kind) const;
  // The 9-slice corner size of an image meant to be stretched, in design pixels, or 0.
  float NinePatch(const std::string& image) const;
  // The pixels per unit of a picture shown on the UI (engine::Sprite): of screen art, 100
  // times the screen scale; of any other picture 100 (one pixel per design pixel).
  float UiPixelsPerUnit(const std::string& image) const;
  // Every picture of the rig, the screen art tables ("ui", "tabs", "fx", "result"), the tools
  // and the avatars (not the items), each once.
  std::vector<std::string> SharedPictures() const;

 private:
  std::map<std::string, ArtPlacement> placements;
  std::map<std::string, int> sortOrders;
  std::map<std::string, std::string> entries;
  std::map<std::string, std::vector<std::string>> lists;
  std::set<std::string> named;                  // every path the catalog names
  std::map<std::string, std::string> closeUps;  // stage -> its close-up picture
  std::map<std::string, std::string> behinds;   // item -> what shows of it from behind the figure
  std::map<std::string, ArtTool> tools;
  std::map<std::string, float> ninePatch;
  std::map<std::string, std::optional<engine::Vec2>> handTips;
  friend class ArtCatalogReader;
};

// "#rrggbb" (or "#rrggbbaa") as a colour; nullopt when malformed.
std::optional<engine::Color> ParseHexColor(const std::string& text);

}  // namespace game
