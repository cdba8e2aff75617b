/*
 * Turns a match scene's JSON into a MatchSceneData, giving up at the first fault, and gathers the
 * pictures that scene names so they can be fetched ahead. LoadMatchScene checks the theme name and
 * the file size, then hands the text to ParseMatchScene, where Read walks the document through the
 * Need and Opt helpers. A helper that meets a bad value throws Bad with the field's path;
 * ParseMatchScene catches it and fills the caller's SceneLoadError, so no exception of the checks
 * reaches the caller. PrefetchMatchPictures loads the scene by itself through MatchScenePictures
 * and needs no scene object to exist.
 */
#include "game/match/match_scene_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "engine/content.h"
#include "engine/render/sprite.h"
#include "game/core/art_catalog.h"

namespace game {
using nlohmann::json;

namespace {
// Inclusive limits: a score of 1000 passes, 1001 is refused.
constexpr int kMaxScore = 1000;
constexpr int kMaxPrice = 1000000;
// 1,048,576 bytes; a file of exactly that size is still read.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Thrown inside the parser only; ParseMatchScene turns it into a SceneLoadError.
struct Bad {
  // `field` is a path into the document, such as "categories.lipsticks.items[2].price", and is
  // empty when the root itself is at fault.
  std::string field, message;
};

// Looks up `key`, but reports `field`, the full path. The result points into `obj`, so it is valid
// only while the parsed document lives.
const json& Need(const json& obj, const std::string& key, const std::string& field) {
  auto it = obj.find(key);
  if (it == obj.end()) throw Bad{field, "is missing"};
  return *it;
}

// A top-level key has an empty parent and stands alone: "" and "theme" give "theme", while "texts"
// and "tip" give "texts.tip".
std::string Join(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

// Content-relative picture paths: plain relative names, never a way out of content/.
bool SafeContentPath(const std::string& p) {
  // Two dots in a row are refused wherever they stand, so "a..b.png" fails as well as "../b.png".
  if (p.empty() || p.size() > 200 || p[0] == '/' || p.find("..") != std::string::npos) return false;
  // The allowed set has no backslash, colon or space. The cast is needed because isalnum is
  // undefined for a negative char, which a non-ASCII byte can be.
  for (char c : p)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

std::string NeedString(const json& obj, const std::string& key, const std::string& parent) {
  const std::string field = Join(parent, key);
  const json& v = Need(obj, key, field);
  if (!v.is_string()) throw Bad{field, "must be text"};
  return v.get<std::string>();
}

// The fallback serves only an absent key. A key that is present with null or a number still
// throws, so a slip in the file is not hidden by the default.
std::string OptString(const json& obj, const std::string& key, const std::string& parent, const std::string& fallback) {
  if (!obj.contains(key)) return fallback;
  return NeedString(obj, key, parent);
}

std::string NeedPath(const json& obj, const std::string& key, const std::string& parent) {
  std::string p = NeedString(obj, key, parent);
  if (!SafeContentPath(p)) throw Bad{Join(parent, key), "must be a relative content path"};
  return p;
}

int NeedCount(const json& v, const std::string& field, int max) {
  // Why: a price or score must be a whole number; 12.5, "12", true or -3 are all refused.
  if (!v.is_number_integer() && !v.is_number_unsigned()) throw Bad{field, "must be a whole number of 0 or more"};
  // The parser stores a literal without a minus sign as unsigned, so 1500 is judged here and -3
  // below. The comparison is made in 64 bits before the cast to int; narrowing first could turn a
  // huge value into one that seems in range.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
      throw Bad{field, "must be at most " + std::to_string(max)};
    return static_cast<int>(v.get<std::uint64_t>());
  }
  const auto n = v.get<std::int64_t>();
  if (n < 0) throw Bad{field, "must be a whole number of 0 or more"};
  if (n > max) throw Bad{field, "must be at most " + std::to_string(max)};
  return static_cast<int>(n);
}

float NeedNumber(const json& v, const std::string& field) {
  if (!v.is_number()) throw Bad{field, "must be a number"};
  const double d = v.get<double>();
  // Bounds the magnitude too: 10000 and -10000 pass, anything beyond is refused.
  if (!std::isfinite(d) || std::fabs(d) > 1e4) throw Bad{field, "must be a finite number"};
  return static_cast<float>(d);
}

// A list of short lower-case words ("elegant", "glam").
std::vector<std::string> OptWords(const json& obj, const std::string& key, const std::string& parent) {
  // An absent list and an empty one both give no words. Order and repeats are kept as written.
  std::vector<std::string> out;
  if (!obj.contains(key)) return out;
  const std::string field = Join(parent, key);
  // The const operator[] must not be used with a missing key, so this line relies on the
  // `contains` check above.
  const json& v = obj[key];
  if (!v.is_array() || v.size() > 16) throw Bad{field, "must be a list of at most 16 words"};
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string f = field + "[" + std::to_string(i) + "]";
    if (!v[i].is_string()) throw Bad{f, "must be a word"};
    const std::string word = v[i].get<std::string>();
    if (word.empty() || word.size() > 24 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; }))
      throw Bad{f, "must be a word of lower-case letters"};
    out.push_back(word);
  }
  return out;
}

MatchMarker NeedMarker(const json& markers, const std::string& key) {
  const std::string field = Join("markers", key);
  const json& m = Need(markers, key, field);
  if (!m.is_object()) throw Bad{field, "must be an object with pos and scale"};
  const json& pos = Need(m, "pos", field + ".pos");
  if (!pos.is_array() || pos.size() != 2) throw Bad{field + ".pos", "must be [x, y]"};
  MatchMarker out;
  out.pos = {NeedNumber(pos[0], field + ".pos[0]"), NeedNumber(pos[1], field + ".pos[1]")};
  out.scale = NeedNumber(Need(m, "scale", field + ".scale"), field + ".scale");
  // Tested after the narrowing to float, so a tiny positive scale that rounds to 0 is refused as
  // well.
  if (out.scale <= 0) throw Bad{field + ".scale", "must be above 0"};
  return out;
}

// Reads one category, with its items in file order; an item's position is the index that "shown"
// refers to. An empty item list is accepted.
MatchCategoryData ReadCategory(const json& categories, const std::string& key) {
  const std::string field = Join("categories", key);
  const json& c = Need(categories, key, field);
  if (!c.is_object()) throw Bad{field, "must be an object with items"};
  MatchCategoryData out;
  out.key = key;
  const json& items = Need(c, "items", field + ".items");
  if (!items.is_array()) throw Bad{field + ".items", "must be a list"};
  // The category decides which extra pictures an item has: an icon is required in the two icon
  // categories, a tool is optional in the four tool ones. Elsewhere these keys are not read, so
  // the fields keep their defaults.
  const bool hasIcons = key == "eyeballs" || key == "bracelets";
  const bool hasTools = key == "lipsticks" || key == "blushes" || key == "eyebrows" || key == "eyelashes";
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string f = field + ".items[" + std::to_string(i) + "]";
    const json& it = items[i];
    if (!it.is_object()) throw Bad{f, "must be an object"};
    MatchItemData item;
    item.image = NeedPath(it, "image", f);
    // An unnamed item is called after its category and index: the third of "lipsticks" becomes
    // "lipsticks2".
    item.name = OptString(it, "name", f, key + std::to_string(i));
    item.score = NeedCount(Need(it, "score", f + ".score"), f + ".score", kMaxScore);
    if (it.contains("locked")) {
      if (!it["locked"].is_boolean()) throw Bad{f + ".locked", "must be true or false"};
      item.locked = it["locked"].get<bool>();
    }
    if (it.contains("price")) item.price = NeedCount(it["price"], f + ".price", kMaxPrice);
    // A locked item must state its price, though 0 will do. An unlocked item may carry one too,
    // and it is kept.
    if (item.locked && !it.contains("price")) throw Bad{f + ".price", "is missing for a locked item"};
    if (hasIcons) item.icon = NeedPath(it, "icon", f);
    if (hasTools && it.contains("tool")) item.tool = NeedPath(it, "tool", f);
    item.tags = OptWords(it, "tags", f);
    if (it.contains("iconColor")) {
      item.iconColor = NeedString(it, "iconColor", f);
      // Parsed here only as a check; the item keeps the colour as text.
      if (!ParseHexColor(item.iconColor)) throw Bad{f + ".iconColor", "must be a colour like #7a4b2a"};
    }
    out.items.push_back(std::move(item));
  }
  // Read after the items because their count sets the upper bound: with three items -1 to 2 are
  // accepted, with none only -1.
  if (c.contains("shown")) {
    const json& s = c["shown"];
    const int count = static_cast<int>(out.items.size());
    if (!s.is_number_integer() || s.get<std::int64_t>() < -1 || s.get<std::int64_t>() >= count)
      throw Bad{field + ".shown", "must be -1 or the index of one of its items"};
    out.shown = static_cast<int>(s.get<std::int64_t>());
  }
  return out;
}

// Fills the data field by field and throws at the first fault, so a half-filled result is never
// returned and one load reports one problem.
MatchSceneData Read(const json& root, const std::string& file, const std::string& theme) {
  if (!root.is_object()) throw Bad{"", "is not a JSON object"};
  MatchSceneData d;
  d.file = file;
  d.theme = NeedString(root, "theme", "");
  // The name inside the file must agree with the one asked for, so a scene copied under a new file
  // name without changing its theme is refused.
  if (d.theme != theme) throw Bad{"theme", "names \"" + d.theme + "\", expected \"" + theme + "\""};
  d.title = OptString(root, "title", "", theme);
  d.stage = NeedPath(root, "stage", "");
  // Without a picture of its own the result screen uses the playing stage, so `resultStage` is
  // never left empty.
  d.resultStage = root.contains("resultStage") ? NeedPath(root, "resultStage", "") : d.stage;
  if (root.contains("lerpTime")) {
    d.lerpTime = NeedNumber(root["lerpTime"], "lerpTime");
    if (d.lerpTime <= 0) throw Bad{"lerpTime", "must be above 0"};
  }
  if (root.contains("texts")) {
    const json& t = root["texts"];
    if (!t.is_object()) throw Bad{"texts", "must be an object"};
    d.tip = OptString(t, "tip", "texts", "");
    d.playerBubble = OptString(t, "playerBubble", "texts", "");
    d.opponentBubble = OptString(t, "opponentBubble", "texts", "");
    d.look = OptString(t, "look", "texts", "");
  }
  d.fits = OptWords(root, "fits", "");
  const json& categories = Need(root, "categories", "categories");
  if (!categories.is_object()) throw Bad{"categories", "must be an object"};
  // The order comes from kMatchCategories, not from the file. Each key listed there must be
  // present, even if its items are empty; other categories in the file are ignored.
  for (const char* key : kMatchCategories) d.categories.push_back(ReadCategory(categories, key));
  const json& opponents = Need(root, "opponents", "opponents");
  if (!opponents.is_array() || opponents.empty()) throw Bad{"opponents", "must be a list of at least one picture"};
  for (size_t i = 0; i < opponents.size(); ++i) {
    const std::string f = "opponents[" + std::to_string(i) + "]";
    // The type is tested first because `get` throws the library's own exception on a non-string,
    // and the error would then lose its field.
    if (!opponents[i].is_string() || !SafeContentPath(opponents[i].get<std::string>()))
      throw Bad{f, "must be a relative content path"};
    d.opponents.push_back(opponents[i].get<std::string>());
  }
  d.stand = NeedPath(root, "stand", "");
  const json& markers = Need(root, "markers", "markers");
  if (!markers.is_object()) throw Bad{"markers", "must be an object"};
  d.playerFinalize = NeedMarker(markers, "playerFinalize");
  d.opponentStand = NeedMarker(markers, "opponentStand");
  d.winner = NeedMarker(markers, "winner");
  d.playerLoser = NeedMarker(markers, "playerLoser");
  d.opponentLoser = NeedMarker(markers, "opponentLoser");
  return d;
}
}  // namespace

// An unknown key yields a shared empty category, so callers need no null check. Otherwise the
// reference points into this object's list and must not outlive it.
const MatchCategoryData& MatchSceneData::Category(const std::string& key) const {
  for (const auto& c : categories)
    if (c.key == key) return c;
  static const MatchCategoryData none;
  return none;
}

// One tag in common is enough: tags "glam" and "elegant" fit a scene that lists only "elegant". An
// item without tags never fits, nor does anything in a scene without a "fits" list.
bool MatchSceneData::Fits(const MatchItemData& item) const {
  for (const std::string& tag : item.tags)
    if (std::find(fits.begin(), fits.end(), tag) != fits.end()) return true;
  return false;
}

// Gives, for example, "Match scene file scenes/Prom.json: field stage: is missing"; the field part
// is dropped when the fault concerns the whole file.
std::string SceneLoadError::Line() const {
  std::string line = "Match scene file " + file;
  if (!field.empty()) line += ": field " + field;
  return line + ": " + message;
}

std::optional<MatchSceneData> ParseMatchScene(const std::string& text, const std::string& file,
                                              const std::string& theme, SceneLoadError& error) {
  // Reset first, so a reused error object carries nothing over from an earlier load. After a
  // success it holds only the file name.
  error = {file, "", ""};
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error.message = "is not valid JSON";
    return std::nullopt;
  }
  try {
    return Read(root, file, theme);
  } catch (const Bad& bad) {
    error.field = bad.field;
    error.message = bad.message;
  } catch (const json::exception& e) {
    // Why: a type slip the checks above did not foresee still ends as a load error.
    error.message = std::string("has an unexpected value (") + e.what() + ")";
  }
  return std::nullopt;
}

std::optional<MatchSceneData> LoadMatchScene(const std::string& theme, SceneLoadError& error) {
  const std::string file = "scenes/" + theme + ".json";
  error = {file, "", ""};
  // Only letters and digits may go into the path, so a theme cannot bring in a separator or a dot.
  // `file` is already built by then, but nothing is opened before this check.
  for (char c : theme)
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      error.message = "has an invalid theme name";
      return std::nullopt;
    }
  const auto path = engine::ContentPath(file);
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  // Must come before the size test: on failure file_size returns the largest value, which would be
  // reported as "is too large".
  if (ec) {
    error.message = "is missing";
    return std::nullopt;
  }
  if (bytes > kMaxFileBytes) {
    error.message = "is too large";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error.message = "cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseMatchScene(ss.str(), file, theme, error);
}

std::vector<std::string> MatchSceneData::Pictures() const {
  // The order is the fetching order: what the scene shows at the start comes first, then the whole
  // wardrobe, the opponents and the result pictures. Repeats and empty names are left in (a shown
  // item occurs twice, an item without an icon adds ""); MatchScenePictures removes them.
  std::vector<std::string> out{stage};
  if (const ArtPlacement* closeUp = ArtCatalog::Get().CloseUpOf(stage)) out.push_back(closeUp->image);
  for (const MatchCategoryData& c : categories)
    if (c.shown >= 0 && c.shown < static_cast<int>(c.items.size())) out.push_back(c.items[c.shown].image);
  for (const MatchCategoryData& c : categories)
    for (const MatchItemData& item : c.items) {
      out.insert(out.end(), {item.image, item.icon, item.tool});
      if (const ArtPlacement* behind = ArtCatalog::Get().BehindOf(item.image)) out.push_back(behind->image);
    }
  out.insert(out.end(), opponents.begin(), opponents.end());
  out.insert(out.end(), {stand, resultStage});
  return out;
}

std::vector<std::string> MatchScenePictures(const std::string& scene) {
  SceneLoadError error;
  std::optional<MatchSceneData> data = LoadMatchScene(scene, error);
  // A scene that cannot be loaded gives an empty list, and the reason is dropped here; call
  // LoadMatchScene to learn it.
  if (!data) return {};
  std::vector<std::string> all = data->Pictures(), out;
  for (std::string& image : ArtCatalog::Get().SharedPictures()) all.push_back(std::move(image));
  std::unordered_set<std::string> seen;
  for (std::string& image : all)
    if (!image.empty() && seen.insert(image).second) out.push_back(std::move(image));
  return out;
}

void PrefetchMatchPictures(engine::Renderer& renderer, const std::string& scene) {
  const std::vector<std::string> pictures = MatchScenePictures(scene);
  // Why: the scene does not exist yet to say how large it draws them; the figure's and the
  // stage's pictures are drawn in the whole-figure framing first (the camera's orthographic
  // size 5: 96 design pixels per world unit), the screen art at its design size.
  constexpr float kWholeFigurePixelsPerUnit = engine::kScreenHeight / (2 * 5.f);
  const ArtCatalog& art = ArtCatalog::Get();
  std::vector<engine::PictureScale> scales;
  for (const std::string& image : pictures) {
    // The scale is screen pixels per picture pixel: at 96 per world unit, a picture with a ppu of
    // 192 is expected at 0.5. The test for a positive ppu also guards the division. Screen art
    // gets an entry only when it is denser than the design size, so its scale is below 1; the
    // remaining pictures are prefetched without one.
    if (const ArtPlacement* p = art.Find(image); p && p->ppu > 0)
      scales.push_back({image, kWholeFigurePixelsPerUnit / p->ppu});
    else if (const float ppu = art.UiPixelsPerUnit(image); ppu > engine::kUiPixelsPerUnit)
      scales.push_back({image, engine::kUiPixelsPerUnit / ppu});
  }
  renderer.ExpectScales(scales);
  renderer.Prefetch(pictures);
}

}  // namespace game
