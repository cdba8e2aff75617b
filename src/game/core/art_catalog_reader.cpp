// Reading the art catalog with every field checked. Sections: limits, the checked reads,
// placements, the sections of the file, the dotted-key tables, Parse.
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/core/art_catalog.h"

namespace game {
using engine::Vec2;
using nlohmann::json;

namespace {
// ---- limits: the screen is 10 world units tall and pictures are at most 8192 px a side.
constexpr float kMaxWorld = 100;
// The lower limit keeps zero and negative scales out of the catalog.
constexpr float kMinPpu = 1, kMaxPpu = 10000;
constexpr float kMaxPixels = 8192;
constexpr int kMaxOrder = 32767;
constexpr float kMaxSlice = 1000;
constexpr float kMaxScreenScale = 8;
// Limits how deep Flatten recurses. The root is depth 0, so a dotted key can have at most eight
// parts.
constexpr int kMaxDepth = 8;

// The shipped rig's layers: what a layer's bad number falls back to, so a damaged catalog
// still draws the usual figure. Other layers fall back to the plain defaults.
struct RigDefault {
  const char* name;
  Vec2 pos;
  float ppu;
  Vec2 size;
  int order;
};
constexpr RigDefault kRigDefaults[] = {
    {"body", {-0.05f, 0.075f}, 400, {920, 2540}, 10},    {"face", {-0.15f, 3.6f}, 480, {624, 768}, 15},
    {"eyesBase", {-0.175f, 3.55f}, 480, {504, 192}, 60}, {"mouth", {-0.15f, 3.175f}, 480, {144, 120}, 65},
    {"fingers", {0.2f, 0.825f}, 400, {720, 340}, 55},    {"blink", {-0.15f, 3.525f}, 480, {528, 216}, 63},
};

// An unknown name gets the plain defaults; their 0 x 0 size means the size is read from the
// picture.
RigDefault DefaultLayer(const std::string& name) {
  for (const RigDefault& d : kRigDefaults)
    if (name == d.name) return d;
  return {"", {}, 100, {}, 0};
}

std::string Shown(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
std::string Shown(Vec2 v) { return Shown(v.x) + ", " + Shown(v.y); }

// Fields at the top of the file have no parent, so they are logged as "screenScale" and not
// ".screenScale".
std::string Join(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

// A value as the log shows it: short, and valid UTF-8 whatever the file held.
std::string Shown(const json& v) {
  std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

std::string Range(double lo, double hi) {
  char text[64];
  std::snprintf(text, sizeof text, "from %g to %g", lo, hi);
  return text;
}
}  // namespace

// Fills one ArtCatalog from parsed JSON, writing to its private maps as a friend. The section
// methods pull values through the checked reads, which return nothing for a bad field, and each
// caller then picks the fallback. The `instead` text passed along only words the log line, so it
// must be kept in step with the fallback the caller really uses. The catalog is held by reference
// and must outlive the reader.
class ArtCatalogReader {
 public:
  ArtCatalogReader(ArtCatalog& out, std::string file) : c(out), source(std::move(file)) {}

  // ---- the checked reads: absent gives nullopt quietly; present but bad logs one line.
  void Problem(const std::string& field, const json& value, const std::string& need, const std::string& instead) {
    engine::Log("Art catalog " + source + ": field " + field + " " + need + " (it is " + Shown(value) + "); " +
                instead);
  }

  std::optional<float> Number(const json& obj, const char* key, const std::string& parent, float lo, float hi,
                              const std::string& instead) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    // Compared as double before narrowing, so a value too big for a float, such as 1e300, is
    // refused and never converted. Both limits are allowed values, and a quoted "160" fails
    // is_number.
    if (it->is_number() && it->get<double>() >= lo && it->get<double>() <= hi) return it->get<float>();
    Problem(Join(parent, key), *it, "must be a number " + Range(lo, hi), instead);
    return std::nullopt;
  }

  std::optional<int> Whole(const json& obj, const std::string& key, const std::string& parent, int limit,
                           const std::string& instead) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    // Only JSON integers pass: 10 is taken, 10.0 is logged as a problem. The range is tested as
    // double first, so 5000000000 cannot wrap round when read as an int.
    if ((it->is_number_integer() || it->is_number_unsigned()) && it->get<double>() >= -limit &&
        it->get<double>() <= limit)
      return it->get<int>();
    Problem(Join(parent, key), *it, "must be a whole number " + Range(-limit, limit), instead);
    return std::nullopt;
  }

  std::optional<Vec2> Pair(const json& obj, const char* key, const std::string& parent, float lo, float hi,
                           const std::string& instead) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    const json& v = *it;
    auto ok = [&](const json& n) { return n.is_number() && n.get<double>() >= lo && n.get<double>() <= hi; };
    // The pair is taken or refused as a whole: [3, "4"] yields nothing, not a half-filled vector.
    if (v.is_array() && v.size() == 2 && ok(v[0]) && ok(v[1])) return Vec2{v[0].get<float>(), v[1].get<float>()};
    Problem(Join(parent, key), v, "must be two numbers " + Range(lo, hi), instead);
    return std::nullopt;
  }

  // Absent and wrongly typed text both come back as "", so callers test for empty; only the wrong
  // type is logged.
  std::string Text(const json& obj, const char* key, const std::string& parent, const std::string& instead) {
    auto it = obj.find(key);
    if (it == obj.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    Problem(Join(parent, key), *it, "must be text", instead);
    return {};
  }

  // The object at `key`; logs when it is there but not an object.
  const json* Section(const json& obj, const char* key, const std::string& parent) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (it->is_object()) return &*it;
    Problem(Join(parent, key), *it, "must be an object", "it is left out");
    return nullptr;
  }

  // ---- placements
  // A rig layer: a bad number takes the shipped rig's value, so the layer is still drawn.
  ArtPlacement Layer(const json& j, const std::string& name, const std::string& field) {
    // For the layer "face", a ppu of -5 is logged and becomes 480; a missing ppu becomes 480
    // without a log line.
    const RigDefault d = DefaultLayer(name);
    ArtPlacement p;
    p.image = Text(j, "image", field, "the layer is left out");
    p.pos = Pair(j, "pos", field, -kMaxWorld, kMaxWorld, "using " + Shown(d.pos)).value_or(d.pos);
    p.ppu = Number(j, "ppu", field, kMinPpu, kMaxPpu, "using " + Shown(d.ppu)).value_or(d.ppu);
    // Only chooses the log wording: a default of 0 x 0 means the picture's own size will be used.
    const bool sized = d.size.x > 0;
    p.size = Pair(j, "size", field, 0, kMaxPixels, sized ? "using " + Shown(d.size) : "using the picture's own size")
                 .value_or(d.size);
    p.order = Whole(j, "order", field, kMaxOrder, "using " + std::to_string(d.order)).value_or(d.order);
    return p;
  }

  // A listed picture: with any bad number it is not listed at all, so the scene places it as
  // it places pictures the catalog does not know.
  void Listed(const json& j, const std::string& field) {
    if (!j.is_object()) {
      // A null entry is an accepted way to leave a slot empty, so it is not logged.
      if (!j.is_null()) Problem(field, j, "must be an object", "the picture takes its usual place");
      return;
    }
    const std::string instead = "the picture takes its usual place";
    ArtPlacement p;
    p.image = Text(j, "image", field, instead);
    // The checked reads return nullopt for absent and bad alike, so presence is noted separately.
    // An entry with only an image is listed at 0, 0 with ppu 100; the same entry with "ppu": -5 is
    // not listed.
    const bool given[] = {j.contains("pos"), j.contains("ppu"), j.contains("size")};
    auto pos = Pair(j, "pos", field, -kMaxWorld, kMaxWorld, instead);
    auto ppu = Number(j, "ppu", field, kMinPpu, kMaxPpu, instead);
    auto size = Pair(j, "size", field, 0, kMaxPixels, instead);
    std::string color = Text(j, "color", field, "the picture is not tinted");
    // A bad colour costs only the tint; unlike a bad number, it does not keep the picture from
    // being listed.
    if (!color.empty() && !ParseHexColor(color)) {
      Problem(Join(field, "color"), j["color"], "must be a colour #rrggbb", "the picture is not tinted");
      color.clear();
    }
    // Tested after every field has been read, so one pass logs all the problems of an entry.
    if ((given[0] && !pos) || (given[1] && !ppu) || (given[2] && !size) || p.image.empty()) return;
    p.pos = pos.value_or(Vec2{});
    p.ppu = ppu.value_or(100.f);
    p.size = size.value_or(Vec2{});
    p.color = color;
    // Keyed by path: when several themes list the same picture, the entry read last wins.
    c.placements[p.image] = p;
  }

  // ---- the sections of the file
  void Rig(const json& root) {
    const json* rig = Section(root, "rig", "");
    if (!rig) return;
    // The catalog's own initial value is the fallback, so the numbers in these log texts must
    // match the initialisers in ArtCatalog.
    c.faceCentre = Pair(*rig, "faceCentre", "rig", -kMaxWorld, kMaxWorld, "using -0.17, 3.55").value_or(c.faceCentre);
    c.feetY = Number(*rig, "feetY", "rig", -kMaxWorld, kMaxWorld, "using -3").value_or(c.feetY);
    // Members are visited in key order, not file order, so drawing order has to come from each
    // layer's `order`.
    if (const json* layers = Section(*rig, "layers", "rig"))
      for (auto& [name, layer] : layers->items()) {
        if (!layer.is_object()) continue;
        ArtPlacement p = Layer(layer, name, "rig.layers." + name);
        if (!p.image.empty()) c.rigLayers.push_back(p);
      }
    // Kept apart from rigLayers because the closed lids are shown only for a blink.
    if (const json* blink = Section(*rig, "blink", "rig"))
      if (ArtPlacement p = Layer(*blink, "blink", "rig.blink"); !p.image.empty()) c.blinkLids = p;
  }

  void Themes(const json& root) {
    const json* themes = Section(root, "themes", "");
    if (!themes) return;
    for (auto& [theme, t] : themes->items()) {
      if (!t.is_object()) continue;
      const std::string field = "themes." + theme;
      for (const char* one : {"stage", "stand", "closeUp"})
        if (t.contains(one)) Listed(t[one], Join(field, one));
      // The stage's close-up picture, when both are listed.
      const std::string stage = EntryPath(t.value("stage", json())), closeUp = EntryPath(t.value("closeUp", json()));
      // A missing entry gives an empty path, which fails this test because Listed never stores a
      // picture without an image.
      if (c.placements.contains(stage) && c.placements.contains(closeUp)) c.closeUps[stage] = closeUp;
      // value() returns a copy; binding it to a const reference keeps that copy alive through the
      // loop. Anything that is not an array is passed over without a log line.
      for (const char* many : {"opponents", "eyeballIcons", "braceletIcons"})
        if (const json& list = t.value(many, json()); list.is_array())
          for (size_t i = 0; i < list.size(); ++i) Listed(list[i], Join(field, many) + "[" + std::to_string(i) + "]");
      if (const json* items = Section(t, "items", field))
        for (auto& [category, list] : items->items()) {
          if (!list.is_array()) continue;
          for (size_t i = 0; i < list.size(); ++i) {
            // Log names point at the exact entry, for example themes.City.items.hair[2], with
            // ".behind" added for its back picture.
            const std::string item = field + ".items." + category + "[" + std::to_string(i) + "]";
            Listed(list[i], item);
            // What shows of the item from behind the figure, when both are listed.
            if (!list[i].is_object() || !list[i].contains("behind")) continue;
            // The back picture is listed as a placement of its own, since BehindOf finds its
            // position through Find.
            Listed(list[i]["behind"], item + ".behind");
            const std::string image = EntryPath(list[i]), behind = EntryPath(list[i]["behind"]);
            if (c.placements.contains(image) && c.placements.contains(behind)) c.behinds[image] = behind;
          }
        }
    }
  }

  void Tables(const json& root) {
    if (const json* orders = Section(root, "sortOrder", ""))
      for (auto& [name, order] : orders->items())
        if (auto v = Whole(*orders, name, "sortOrder", kMaxOrder, "the layer keeps its usual order"))
          c.sortOrders[name] = *v;
    if (const json& colliders = root.value("faceColliders", json()); colliders.is_array()) {
      // The loop stops at the first bad area, because the whole set is then dropped. An entry that
      // merely lacks its tag, centre or size is skipped and does not count as bad.
      bool bad = false;
      for (size_t i = 0; i < colliders.size() && !bad; ++i) {
        const json& f = colliders[i];
        if (!f.is_object()) continue;
        const std::string field = "faceColliders[" + std::to_string(i) + "]";
        const std::string instead = "the built-in face areas are used";
        auto center = Pair(f, "center", field, -kMaxWorld, kMaxWorld, instead);
        // The small positive minimum refuses areas with no width or height.
        auto size = Pair(f, "size", field, 0.001f, kMaxWorld, instead);
        const std::string tag = Text(f, "tag", field, instead);
        bad = (f.contains("center") && !center) || (f.contains("size") && !size);
        if (!tag.empty() && center && size) c.faceColliders.push_back({tag, *center, *size});
      }
      // Why all of them: the scene takes the catalog's areas or its own, never a mix.
      if (bad) c.faceColliders.clear();
    }
    if (const json* t = Section(root, "tools", ""))
      for (auto& [kind, tool] : t->items()) {
        if (!tool.is_object()) continue;
        const std::string field = "tools." + kind;
        // Stored even when the image is empty; ArtCatalog::Tool then reports such a tool as
        // absent.
        c.tools[kind] = {Text(tool, "image", field, "the tool is drawn plain"),
                         Pair(tool, "tip", field, -kMaxPixels, kMaxPixels, "painting from the centre").value_or(Vec2{}),
                         Pair(tool, "size", field, 0, kMaxPixels, "using the picture's own size").value_or(Vec2{})};
      }
    c.screenScale =
        Number(root, "screenScale", "", 1, kMaxScreenScale, "the screen art is taken as made for 540x960").value_or(1);
    if (const json* t = Section(root, "ninePatch", ""))
      for (auto& [image, border] : t->items())
        if (auto v = Number(*t, image.c_str(), "ninePatch", 0, kMaxSlice, "the picture stretches whole")) {
          c.ninePatch[image] = *v;
          // Here the path is the key and not a value, so Flatten would not collect it; without
          // this line UiPixelsPerUnit could miss the picture as screen art.
          c.named.insert(image);
        }
    // A malformed tip is still stored, as an empty optional, so that HandTip can tell it from a
    // hand the catalog does not list.
    if (const json* meta = Section(root, "uiMeta", ""))
      for (auto& [name, hand] : meta->items())
        if (hand.is_object() && hand.contains("tip"))
          c.handTips[name] = Pair(hand, "tip", "uiMeta." + name, -kMaxPixels, kMaxPixels,
                                  "the hand points from its usual spot");
  }

  // ---- the dotted-key tables: every path the file names, by its dotted key.
  static std::string EntryPath(const json& entry) {
    // A plain string is its own path. For an object the first of the four keys that holds text
    // wins, so "path" is preferred over "image" when both are given.
    if (entry.is_string()) return entry.get<std::string>();
    if (entry.is_object())
      for (const char* k : {"path", "file", "image", "png"})
        if (auto it = entry.find(k); it != entry.end() && it->is_string()) return it->get<std::string>();
    return "";
  }

  // Walks the file and records paths by dotted key. {"ui": {"confetti": ["a.png", "b.png"]}} gives
  // the list "ui.confetti" with both paths, plus the entries "ui.confetti0" and "ui.confetti1".
  // Only objects are descended into, so whatever is nested inside an array element is not
  // recorded.
  void Flatten(const json& node, const std::string& key, int depth) {
    if (depth > kMaxDepth) return;
    if (std::string path = EntryPath(node); !path.empty() && !key.empty()) {
      c.entries[key] = path;
      c.named.insert(path);
    }
    if (!node.is_array() && !node.is_object()) return;
    // Creates a list for every array or object, even one without paths. The reference survives the
    // recursion below because inserting into a std::map does not move its existing elements.
    std::vector<std::string>& list = c.lists[key];
    size_t i = 0;
    for (auto it = node.begin(); it != node.end(); ++it, ++i) {
      const std::string path = EntryPath(*it);
      if (!path.empty()) {
        list.push_back(path);
        c.named.insert(path);
      }
      // Why key + i: a list in a table (the confetti pieces) is looked up as key0, key1, ...
      if (node.is_array() && !path.empty()) c.entries[key + std::to_string(i)] = path;
      if (node.is_object()) Flatten(*it, Join(key, it.key()), depth + 1);
    }
  }

  void Avatars() {
    // Reads the list that Flatten builds, so it must run after it. Without an "avatars" section
    // the lookup creates an empty list and nothing is added.
    for (const std::string& path : c.lists["avatars"]) c.avatars.push_back(path);
  }

 private:
  ArtCatalog& c;
  std::string source;
};

ArtCatalog ArtCatalog::Parse(const std::string& text, const std::string& source) {
  ArtCatalog c;
  // The last argument turns exceptions off: malformed text yields a discarded value, which the
  // next test catches together with valid JSON that is not an object.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log("Art catalog " + source + " is not readable JSON; scenes use their fallback art placement");
    return c;
  }
  // Set before the fields are read, so a catalog with some bad fields still counts as loaded.
  c.loaded = true;
  ArtCatalogReader reader(c, source);
  reader.Rig(root);
  reader.Themes(root);
  reader.Tables(root);
  reader.Flatten(root, "", 0);
  reader.Avatars();
  return c;
}

}  // namespace game
