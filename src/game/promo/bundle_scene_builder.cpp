/*
 * Works in two passes, so that a refused scene creates no scene objects. PrepareBundleScene parses
 * the JSON and has a Checker copy it, node by node, into a tree of plain Node values, registering
 * pictures on the way; the first failed check ends the work with one error line. If the whole tree
 * passes, the caller gets a function that later makes a canvas and lets Build turn the nodes into
 * UI objects, parents before children. Build does no checks of its own and relies on the first
 * pass.
 */
#include "game/promo/bundle_scene_builder.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/world.h"
#include "game/core/app_services.h"
#include "game/core/ui_kit.h"
#include "game/promo/text_util.h"

namespace game::promo {
namespace {

using nlohmann::json;

// The checked copy of one JSON object; the defaults stand for optional keys that were absent.
// hasColor tells an explicit white from no colour at all, which Build treats differently.
struct Node {
  std::string name;
  engine::Rect rect;
  std::string text;
  int fontSize = 28;
  bool hasColor = false;
  engine::Color color = ui::palette::kWhite;
  engine::Sprite sprite;
  std::string loadScene;
  std::vector<Node> children;
};

// One Checker serves one scene: count runs on across the root objects and their descendants, so
// the object limit holds for the scene as a whole. It keeps references to the bundle and the path,
// so both must outlive it.
struct Checker {
  const SceneBundle& bundle;
  const std::string& scenePath;
  std::string error;
  int count = 0;

  // Returns false in every case, so a check can record its reason and leave in one statement.
  bool Fail(const std::string& what) {
    error = "Bundle scene " + Printable(scenePath) + " refused: " + what;
    return false;
  }

  // Takes exactly "#" and six hex digits and writes out only on success. "#ff8000" gives v =
  // 0xff8000, which splits into 255, 128 and 0.
  static bool ParseColor(const std::string& s, engine::Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (std::size_t k = 1; k < 7; ++k) {
      const char c = s[k];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
    }
    out = engine::Color::FromBytes(static_cast<float>(v >> 16), static_cast<float>((v >> 8) & 255),
                                   static_cast<float>(v & 255));
    return true;
  }

  bool ParseNode(const json& j, int depth, Node& node) {
    // Counted before the object is read or its children are entered, so the 400th object passes
    // and the 401st ends the parse.
    if (++count > kMaxSceneObjects) return Fail("more than " + std::to_string(kMaxSceneObjects) + " objects");
    // Root objects have depth 1, so depth 8 passes and 9 is refused. This also bounds the
    // recursion in Build, which has no depth check.
    if (depth > kMaxSceneDepth) return Fail("objects nested too deep");
    if (!j.is_object()) return Fail("an object is not a JSON object");
    const auto name = j.find("name");
    if (name == j.end() || !name->is_string()) return Fail("an object has no name");
    node.name = name->get<std::string>();
    if (node.name.empty() || node.name.size() > 64 || node.name.find('/') != std::string::npos ||
        Printable(node.name, 64) != node.name)
      return Fail("object name " + Printable(node.name) + " is not usable");
    const auto rect = j.find("rect");
    if (rect == j.end() || !rect->is_array() || rect->size() != 4) return Fail(node.name + ": rect needs 4 numbers");
    float r[4];
    for (int k = 0; k < 4; ++k) {
      const json& v = (*rect)[static_cast<std::size_t>(k)];
      if (!v.is_number()) return Fail(node.name + ": rect needs 4 numbers");
      r[k] = v.get<float>();
      // Indexes 2 and 3 are width and height, which may be zero but not negative; x and y may be
      // negative. So [-50, 20, 300, 0] passes and [0, 0, -1, 10] does not.
      if (!std::isfinite(r[k]) || r[k] < -4000 || r[k] > 4000 || (k >= 2 && r[k] < 0))
        return Fail(node.name + ": rect out of range");
    }
    node.rect = {r[0], r[1], r[2], r[3]};
    if (const auto t = j.find("text"); t != j.end()) {
      if (!t->is_string() || t->get_ref<const std::string&>().size() > 2000) return Fail(node.name + ": bad text");
      node.text = t->get<std::string>();
    }
    if (const auto f = j.find("fontSize"); f != j.end()) {
      // The range is tested on the JSON value before it becomes an int, so a huge number is
      // refused instead of wrapping into range. A fraction such as 28.5 fails the integer test.
      if (!f->is_number_integer() || *f < 8 || *f > 160) return Fail(node.name + ": bad fontSize");
      node.fontSize = f->get<int>();
    }
    if (const auto c = j.find("color"); c != j.end()) {
      if (!c->is_string() || !ParseColor(c->get<std::string>(), node.color)) return Fail(node.name + ": bad color");
      node.hasColor = true;
    }
    if (const auto im = j.find("image"); im != j.end()) {
      if (!im->is_string()) return Fail(node.name + ": bad image");
      const std::string path = im->get<std::string>();
      const std::string* bytes = bundle.File(path);
      if (!bytes) return Fail(node.name + ": image " + Printable(path) + " is not in the bundle");
      // The prefix keeps names taken from bundle data apart from the game's own picture paths.
      // Registration happens during the check, because a picture that does not decode must refuse
      // the scene.
      node.sprite.image = "bundle/" + path;
      if (!RegisterPicture(node.sprite, *bytes))
        return Fail(node.name + ": image " + Printable(path) + " does not decode");
    }
    if (const auto s = j.find("loadScene"); s != j.end()) {
      if (!s->is_string()) return Fail(node.name + ": bad loadScene");
      node.loadScene = s->get<std::string>();
      bool known = false;
      for (const auto& e : engine::World::Get().BuildList()) known |= e.name == node.loadScene;
      if (!known) return Fail(node.name + ": scene " + Printable(node.loadScene) + " is not a scene of the game");
    }
    if (const auto ch = j.find("children"); ch != j.end()) {
      if (!ch->is_array()) return Fail(node.name + ": children is not a list");
      for (const json& c : *ch) {
        // The child is filled in place. The reference from back() stays valid during the recursive
        // call, since that call grows the child's own list and not this one.
        node.children.emplace_back();
        if (!ParseNode(c, depth + 1, node.children.back())) return false;
      }
    }
    return true;
  }

  static bool RegisterPicture(engine::Sprite& sprite, const std::string& bytes) {
    engine::Renderer* renderer = AppServices::CaptureRenderer();
    if (!renderer) renderer = engine::World::Get().GetRenderer();
    if (!renderer) return true;  // nothing draws in this run; the name is enough
    if (!renderer->AddImageFromMemory(sprite.image, std::vector<unsigned char>(bytes.begin(), bytes.end())))
      return false;
    if (auto size = renderer->ImageSize(sprite.image)) sprite.pixelSize = *size;
    return true;
  }
};

// The order of the tests decides what a node becomes: loadScene makes a button, then a picture or
// a colour without text makes an image, then text makes a text object, and a node with none of
// these becomes an empty group. A node with text and colour but no picture is therefore text in
// that colour, not a coloured box.
void Build(const Node& node, engine::GameObject* parent) {
  engine::GameObject* obj = nullptr;
  if (!node.loadScene.empty()) {
    engine::Button* b = ui::MakeButton(parent, node.name, node.rect, "", "",
                                       [scene = node.loadScene] { engine::World::Get().LoadScene(scene); });
    obj = b->gameObject();
    auto* img = obj->GetComponent<engine::Image>();
    // White comes first, so that an explicit colour, applied after it, wins.
    if (node.sprite.IsSet()) {
      img->sprite = node.sprite;
      img->color = ui::palette::kWhite;
    }
    if (node.hasColor) img->color = node.color;
    if (!node.text.empty()) {
      engine::Text* t = ui::MakeText(obj, "Label", {0, 0, node.rect.w, node.rect.h}, node.text, node.fontSize,
                                     ui::palette::kInk, true);
      t->richText = false;
    }
  } else if (node.sprite.IsSet() || (node.hasColor && node.text.empty())) {
    engine::Image* img = ui::MakeImage(parent, node.name, node.rect, "",
                                       node.hasColor ? node.color : ui::palette::kWhite);
    img->sprite = node.sprite;
    obj = img->gameObject();
  } else if (!node.text.empty()) {
    engine::Text* t = ui::MakeText(parent, node.name, node.rect, node.text, node.fontSize,
                                   node.hasColor ? node.color : ui::palette::kInk);
    t->richText = false;
    obj = t->gameObject();
  } else {
    obj = ui::MakeNode(parent, node.name, node.rect);
  }
  for (const Node& child : node.children) Build(child, obj);
}

}  // namespace

// The error pointer may be null and is written only on failure. The returned function is empty on
// failure, so callers can test it like a bool.
std::function<void()> PrepareBundleScene(std::shared_ptr<const SceneBundle> bundle, const std::string& scenePath,
                                         std::string* error) {
  auto fail = [&](const std::string& what) -> std::function<void()> {
    if (error) *error = what;
    return {};
  };
  if (!bundle) return fail("No scene bundle loaded");
  const std::string* data = bundle->File(scenePath);
  if (!data) return fail("Bundle scene " + Printable(scenePath) + " refused: not in the bundle");
  const json doc = json::parse(*data, nullptr, /*allow_exceptions=*/false);
  Checker checker{*bundle, scenePath, {}};
  if (doc.is_discarded() || !doc.is_object()) {
    checker.Fail("not a JSON object");
    return fail(checker.error);
  }
  const auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    checker.Fail("no objects list");
    return fail(checker.error);
  }
  // Shared because std::function needs a copyable callable; copies of the build function then use
  // one node tree. An empty objects list passes and builds a bare canvas.
  auto roots = std::make_shared<std::vector<Node>>();
  for (const json& j : *objects) {
    roots->emplace_back();
    if (!checker.ParseNode(j, 1, roots->back())) return fail(checker.error);
  }
  // Why the bundle is held: the build runs next frame and the pictures' bytes live in it.
  // The persistent managers are there already: the bundle loader scene, which opens this one,
  // made them and they outlive every scene load.
  return [roots, bundle] {
    // The canvas is made when the function runs, not during preparation, so checking a scene adds
    // nothing to the one on screen.
    engine::GameObject* canvas = ui::MakeCanvas("Canvas");
    for (const Node& node : *roots) Build(node, canvas);
  };
}

}  // namespace game::promo
