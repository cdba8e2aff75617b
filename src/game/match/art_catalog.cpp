/*
 * Turns the catalog's JSON text into lookup tables and answers queries from them. Get loads the
 * file on its first call and passes the text to Parse, which fills the tables section by section;
 * the lookups afterwards only read. Parsing is tolerant: a section or entry of the wrong type is
 * skipped and a bad field takes a default, so one slip does not cost the rest. The is_object
 * guards matter because json's value() throws on anything but an object.
 */
#include "game/match/art_catalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content.h"
#include "engine/log.h"

namespace game {
using nlohmann::json;

namespace {
// All or nothing: [1, 2] gives {1, 2}, while [1], [1, 2, 3] or [1, "x"] gives the whole fallback,
// not a half-read pair.
engine::Vec2 Pair(const json& j, engine::Vec2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}
// A missing key and a non-string value both come back as the empty string, which is how an absent
// image or tag is recognised further down.
std::string Str(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
ArtPlacement PlacementOf(const json& j) {
  ArtPlacement p;
  if (!j.is_object()) return p;
  p.image = Str(j, "image");
  p.pos = Pair(j.value("pos", json()), {});
  p.size = Pair(j.value("size", json()), {});
  // Zero and negative values keep the default of 100, so a stored ppu is positive.
  if (auto it = j.find("ppu"); it != j.end() && it->is_number() && it->get<float>() > 0) p.ppu = it->get<float>();
  if (auto it = j.find("order"); it != j.end() && it->is_number_integer()) p.order = it->get<int>();
  p.color = Str(j, "color");
  return p;
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// "#ff8000" has three digit pairs and gives 255, 128, 0 with alpha left at 255; a nine-character
// text fills alpha from its fourth pair. Both accepted lengths are odd, so the second digit of
// each pair is in range.
std::optional<engine::Color> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channel[4] = {255, 255, 255, 255};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[k] = static_cast<float>(hi * 16 + lo);
  }
  return engine::Color::FromBytes(channel[0], channel[1], channel[2], channel[3]);
}

ArtCatalog ArtCatalog::Parse(const std::string& text, const std::string& source) {
  ArtCatalog c;
  // With exceptions switched off, malformed text yields a discarded value instead of a throw, and
  // the catalog goes back with its defaults and loaded still false.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log("Art catalog " + source + " is not readable JSON; match scenes use fallback art placement");
    return c;
  }
  // Says only that the text was a JSON object; sections may still be absent and their tables
  // empty.
  c.loaded = true;
  if (const json& rig = root.value("rig", json()); rig.is_object()) {
    c.faceCentre = Pair(rig.value("faceCentre", json()), c.faceCentre);
    if (auto it = rig.find("feetY"); it != rig.end() && it->is_number()) c.feetY = it->get<float>();
    // json keeps object keys sorted, so rigLayers is filled in order of layer name, not in the
    // order of the file.
    if (const json& layers = rig.value("layers", json()); layers.is_object())
      for (auto& [name, layer] : layers.items()) {
        ArtPlacement p = PlacementOf(layer);
        if (!p.image.empty()) c.rigLayers.push_back(p);
      }
  }
  if (const json& orders = root.value("sortOrder", json()); orders.is_object())
    for (auto& [name, order] : orders.items())
      if (order.is_number_integer()) c.sortOrders[name] = order.get<int>();
  if (const json& colliders = root.value("faceColliders", json()); colliders.is_array())
    for (const json& f : colliders) {
      if (!f.is_object()) continue;
      ArtFaceCollider fc{Str(f, "tag"), Pair(f.value("center", json()), {}), Pair(f.value("size", json()), {})};
      // A collider needs a tag and a positive size on both axes; a malformed size reads as zero
      // and drops it here.
      if (!fc.tag.empty() && fc.size.x > 0 && fc.size.y > 0) c.faceColliders.push_back(fc);
    }
  if (const json& themes = root.value("themes", json()); themes.is_object())
    for (auto& [theme, t] : themes.items()) {
      if (!t.is_object()) continue;
      // Indexes a picture by its path and also returns its placement. A path listed more than once
      // keeps the placement read last.
      auto add = [&c](const json& j) {
        ArtPlacement p = PlacementOf(j);
        if (!p.image.empty()) c.placements[p.image] = p;
        return p;
      };
      add(t.value("stage", json()));
      add(t.value("stand", json()));
      if (const json& opponents = t.value("opponents", json()); opponents.is_array())
        for (const json& o : opponents) add(o);
      for (const char* icons : {"eyeballIcons", "braceletIcons"})
        if (const json& list = t.value(icons, json()); list.is_array())
          for (const json& o : list) add(o);
      if (const json& items = t.value("items", json()); items.is_object())
        for (auto& [category, list] : items.items()) {
          if (!list.is_array()) continue;
          auto& out = c.themeItems[theme][category];
          // An entry without an image is still appended, so positions match the catalog: of three
          // items with the second unnamed, the list holds three but Find knows only the first and
          // third.
          for (const json& item : list) out.push_back(add(item));
        }
    }
  for (const char* table : {"ui", "tabs", "fx", "result"})
    if (const json& t = root.value(table, json()); t.is_object())
      for (auto& [key, value] : t.items()) {
        // A list's number is the position in the list, so a non-string entry leaves a gap: ["a",
        // 5, "b"] under "x" gives x0 and x2.
        if (value.is_string()) c.paths[table][key] = value.get<std::string>();
        // A list (the confetti pieces) is kept as key0, key1, ...
        if (value.is_array())
          for (size_t i = 0; i < value.size(); ++i)
            if (value[i].is_string()) c.paths[table][key + std::to_string(i)] = value[i].get<std::string>();
      }
  if (const json& t = root.value("tools", json()); t.is_object())
    for (auto& [kind, tool] : t.items()) {
      if (!tool.is_object()) continue;
      c.tools[kind] = {Str(tool, "image"), Pair(tool.value("tip", json()), {}), Pair(tool.value("size", json()), {})};
    }
  if (const json& t = root.value("ninePatch", json()); t.is_object())
    for (auto& [image, border] : t.items())
      if (border.is_number()) c.ninePatch[image] = border.get<float>();
  if (const json& a = root.value("avatars", json()); a.is_array())
    for (const json& path : a)
      if (path.is_string()) c.avatars.push_back(path.get<std::string>());
  return c;
}

// The static is initialised once, on the first call, so a failed load is logged once and its
// defaults stay for the run; a file changed later is not read again.
const ArtCatalog& ArtCatalog::Get() {
  static const ArtCatalog catalog = [] {
    const auto path = engine::ContentPath("art/catalog.json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      engine::Log("Art catalog " + path.string() + " is missing; match scenes use fallback art placement");
      return ArtCatalog();
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path.string());
  }();
  return catalog;
}

// The pointer leads into this catalog's own map, so it must not outlive the catalog; one taken
// from Get() stays valid for the run.
const ArtPlacement* ArtCatalog::Find(const std::string& image) const {
  auto it = placements.find(image);
  return it == placements.end() ? nullptr : &it->second;
}

int ArtCatalog::SortOrder(const std::string& category, int fallback) const {
  auto it = sortOrders.find(category);
  return it == sortOrders.end() ? fallback : it->second;
}

std::string ArtCatalog::Path(const std::string& table, const std::string& key) const {
  auto t = paths.find(table);
  if (t == paths.end()) return {};
  auto it = t->second.find(key);
  return it == t->second.end() ? std::string() : it->second;
}

// A tool entry without an image counts as no tool, so a returned tool has a picture path.
std::optional<ArtTool> ArtCatalog::Tool(const std::string& kind) const {
  auto it = tools.find(kind);
  if (it == tools.end() || it->second.image.empty()) return std::nullopt;
  return it->second;
}

float ArtCatalog::NinePatch(const std::string& image) const {
  auto it = ninePatch.find(image);
  return it == ninePatch.end() ? 0.f : it->second;
}

// Nothing is deduplicated: a picture named in two tables appears twice.
std::vector<std::string> ArtCatalog::SharedPictures() const {
  std::vector<std::string> out;
  for (const ArtPlacement& layer : rigLayers) out.push_back(layer.image);
  for (const auto& [table, entries] : paths)
    for (const auto& [key, image] : entries) out.push_back(image);
  for (const auto& [kind, tool] : tools) out.push_back(tool.image);
  out.insert(out.end(), avatars.begin(), avatars.end());
  return out;
}

// Null means the theme or category is unknown; a category with an empty list in the catalog gives
// an empty vector instead.
const std::vector<ArtPlacement>* ArtCatalog::ThemeItems(const std::string& theme,
                                                        const std::string& category) const {
  auto t = themeItems.find(theme);
  if (t == themeItems.end()) return nullptr;
  auto it = t->second.find(category);
  return it == t->second.end() ? nullptr : &it->second;
}

}  // namespace game
