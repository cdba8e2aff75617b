/*
 * Builds a JSON snapshot of a running world from object paths, texts, preferences, sounds, GUI
 * images and the reflected fields of its components. DumpState gathers it and DumpStateText prints
 * it, while ReadField fetches a single field through the same visitor, JsonFields. Extra sections
 * sit in one process-wide map that DumpState reads last, so a section must be registered before
 * the dump that should carry it.
 */
#include "scenario/state_dump.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/preferences.h"
#include "engine/render/mask_stamps.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/input_field.h"
#include "scenario/object_paths.h"

namespace scenario {
using nlohmann::json;

namespace {
// Built on first use, so a registration made during static initialisation already finds the map
// constructed.
std::map<std::string, std::function<json()>>& Sections() {
  static std::map<std::string, std::function<json()>> sections;
  return sections;
}

// Gathers a component's reflected fields by name. Handles are dropped, so they neither appear in a
// dump nor can be found by ReadField.
class JsonFields : public engine::FieldVisitor {
 public:
  json out = json::object();
  void Int(const char* n, int& v) override { out[n] = v; }
  void Float(const char* n, float& v) override { out[n] = v; }
  void Bool(const char* n, bool& v) override { out[n] = v; }
  void String(const char* n, std::string& v) override { out[n] = v; }
  void Handle(const char*, uint32_t&, uint32_t&) override {}
};

// The paths of the stroke pieces stamped on `a` (engine/render/mask_stamps.h), named as the
// children they stand for would be: after its real children of that name.
std::vector<std::string> StampPaths(const ObjectPath& a) {
  std::vector<std::string> out;
  for (auto& c : a.object->Components()) {
    const auto* stamps = dynamic_cast<const engine::MaskStamps*>(c.get());
    if (!stamps || stamps->Count() == 0) continue;
    int same = 0;
    // Numbering continues after the real children: with two of the same name the first stamp gets
    // #2, with none it gets the bare name and the next one #1.
    for (const auto& child : a.object->Children()) same += child->name() == stamps->pieceName;
    for (int i = 0; i < stamps->Count(); ++i, ++same)
      out.push_back(a.path + "/" + stamps->pieceName + (same == 0 ? "" : "#" + std::to_string(same)));
  }
  return out;
}

// Strings lose their JSON quotes, and floats keep six significant digits, so a float 0.1 reads
// "0.1" rather than its longer double expansion.
std::string Plain(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_float()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v.get<double>());
    return buf;
  }
  return v.dump();
}
}  // namespace

// Registering a name again replaces its section; a built-in key such as "texts" would be
// overwritten too.
void AddDumpSection(const std::string& name, std::function<json()> fill) { Sections()[name] = std::move(fill); }

json DumpState(engine::World& world) {
  json d;
  d["scene"] = world.ActiveSceneName();
  d["buildIndex"] = world.ActiveSceneIndex();
  d["frame"] = world.FrameCount();
  d["time"] = engine::Time::time;
  json objects = json::array();
  json texts = json::object();
  json fields = json::object();
  // Stamped pieces follow their object's subtree, where copies of the mask would be.
  std::vector<std::pair<std::string, std::vector<std::string>>> stamped;
  // Writes out the pieces of each pending object whose subtree `path` has left, innermost first.
  // With "A/Mask" pending, "A/Mask/B" keeps it open but "A/Mask2" closes it, because the character
  // after the prefix must be a slash. This needs each subtree to arrive unbroken, parents first.
  auto closeUntil = [&](const std::string& path) {
    while (!stamped.empty()) {
      const std::string& inside = stamped.back().first;
      if (path.size() > inside.size() && path.compare(0, inside.size(), inside) == 0 && path[inside.size()] == '/')
        return;
      for (std::string& p : stamped.back().second) objects.push_back(std::move(p));
      stamped.pop_back();
    }
  };
  for (const ObjectPath& a : ActiveObjectPaths(world)) {
    closeUntil(a.path);
    objects.push_back(a.path);
    std::string text;
    if ((a.object->GetComponent<engine::Text>() || a.object->GetComponent<engine::InputField>()) &&
        TextOf(a.object, text))
      texts[a.path] = text;
    if (std::vector<std::string> pieces = StampPaths(a); !pieces.empty())
      stamped.emplace_back(a.path, std::move(pieces));
  }
  // The empty path lies inside no object, so this flushes whatever is still pending.
  closeUntil("");
  // Why: the engine's own widgets would bury the game's controllers; dumps list the latter.
  static const std::set<std::string> engineTypes = {
      "Canvas",         "Image",  "Text",           "Button",     "InputField", "Scrollbar",     "ScrollRect",
      "LayoutGroup",    "Camera", "SpriteRenderer", "SpriteMask", "MaskStamps", "BoxCollider2D", "CircleCollider2D",
      "ParticleSystem", "Tween",  "Animator",       "AudioSource"};
  for (engine::Component* c : world.FindAll<engine::Component>(true)) {
    // One entry per type: the first component with a non-empty result wins.
    if (fields.contains(c->TypeName()) || engineTypes.count(c->TypeName())) continue;
    JsonFields f;
    c->Reflect(f);
    if (!f.out.empty()) fields[c->TypeName()] = f.out;
  }
  json prefs = json::object();
  for (auto& [k, v] : engine::Preferences::All()) {
    if (std::holds_alternative<int>(v)) prefs[k] = std::get<int>(v);
    else prefs[k] = std::get<std::string>(v);
  }
  d["objects"] = objects;
  d["texts"] = texts;
  d["prefs"] = prefs;
  d["fields"] = fields;
  d["sounds"] = engine::AudioLog::All();
  d["gui"] = engine::Gui::LastImages();
  for (auto& [name, fill] : Sections()) d[name] = fill();
  return d;
}

std::string DumpStateText(engine::World& world) {
  return DumpState(world).dump(2, ' ', false, json::error_handler_t::replace);
}

// The first component of the class decides: if it lacks the field the search ends, and `value`
// stays untouched. Engine types left out of the dump can be read here.
bool ReadField(engine::World& world, const std::string& cls, const std::string& field, std::string& value) {
  for (engine::Component* c : world.FindAll<engine::Component>(true)) {
    if (cls != c->TypeName()) continue;
    JsonFields f;
    c->Reflect(f);
    if (!f.out.contains(field)) return false;
    value = Plain(f.out[field]);
    return true;
  }
  return false;
}

}  // namespace scenario
