#include "scenario/object_paths.h"

#include <string_view>
#include <unordered_map>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"

namespace scenario {
using engine::GameObject;

namespace {
std::string Segment(const GameObject* o, const std::vector<std::unique_ptr<GameObject>>& siblings) {
  int same = 0;
  for (auto& s : siblings) {
    if (s.get() == o) break;
    if (s->name() == o->name()) ++same;
  }
  return same == 0 ? o->name() : o->name() + "#" + std::to_string(same);
}

void Collect(GameObject* o, std::vector<GameObject*>& out) {
  if (!o->activeSelf() || o->IsDestroyed()) return;
  out.push_back(o);
  for (auto& c : o->Children()) Collect(c.get(), out);
}

// Adds the active ones of `siblings` and their active subtrees below `prefix`. Each sibling's
// segment counts every earlier sibling of its name, shown or not, as Segment does.
void CollectPaths(const std::vector<std::unique_ptr<GameObject>>& siblings, const std::string& prefix,
                  std::vector<ObjectPath>& out) {
  std::unordered_map<std::string_view, int> seen;
  for (auto& s : siblings) {
    const int same = seen[s->name()]++;
    if (!s->activeSelf() || s->IsDestroyed()) continue;
    std::string path = prefix;
    if (!path.empty()) path += "/";
    path += same == 0 ? s->name() : s->name() + "#" + std::to_string(same);
    out.push_back({s.get(), path});
    CollectPaths(s->Children(), path, out);
  }
}
}  // namespace

std::string PathOf(const GameObject* obj) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = obj; o; o = o->parent()) chain.push_back(o);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* o = *it;
    const auto& siblings = o->parent() ? o->parent()->Children() : engine::World::Get().Roots();
    if (!path.empty()) path += "/";
    path += Segment(o, siblings);
  }
  return path;
}

std::vector<GameObject*> ActiveObjects(engine::World& world) {
  std::vector<GameObject*> out;
  for (auto& r : world.Roots()) Collect(r.get(), out);
  return out;
}

std::vector<ObjectPath> ActiveObjectPaths(engine::World& world) {
  std::vector<ObjectPath> out;
  CollectPaths(world.Roots(), "", out);
  return out;
}

bool TextOf(const GameObject* obj, std::string& text) {
  if (auto* f = obj->GetComponent<engine::InputField>()) {
    text = f->text;
    return true;
  }
  if (auto* t = obj->GetComponent<engine::Text>()) {
    text = t->text;
    return true;
  }
  if (auto* t = obj->GetComponentInChildren<engine::Text>()) {
    text = t->text;
    return true;
  }
  return false;
}

GameObject* Resolve(engine::World& world, const std::string& target, std::string& why) {
  // Why one walk: scripts resolve a target every frame while they wait for it, and making
  // each object's path on its own was most of a headless run.
  const std::vector<ObjectPath> active = ActiveObjectPaths(world);
  std::vector<GameObject*> found;
  if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
    std::string label = target.substr(1, target.size() - 2);
    for (const ObjectPath& a : active) {
      if (!a.object->GetComponent<engine::Button>()) continue;
      std::string t;
      if (TextOf(a.object, t) && t == label) found.push_back(a.object);
    }
  } else {
    for (const ObjectPath& a : active)
      if (a.path == target) return a.object;
    for (const ObjectPath& a : active) {
      const std::string& p = a.path;
      if (a.object->name() == target ||
          (p.size() > target.size() && p.compare(p.size() - target.size(), target.size(), target) == 0 &&
           p[p.size() - target.size() - 1] == '/'))
        found.push_back(a.object);
    }
  }
  if (found.size() == 1) return found[0];
  if (found.empty()) why = "no active object matches " + target;
  else why = target + " is ambiguous: " + PathOf(found[0]) + " and " + PathOf(found[1]);
  return nullptr;
}

}  // namespace scenario
