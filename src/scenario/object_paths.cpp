#include "scenario/object_paths.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <utility>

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

namespace {
// The objects that may answer to `target`: those named it, and those whose own path segment
// (name, or name#N) is the target's last one, active, in tree order, with their paths.
// Why not every object's path: scripts resolve a target every frame while they wait for it,
// and a path string for each of thousands of objects (a long gallery) was most of a frame.
class Candidates {
 public:
  explicit Candidates(const std::string& wanted)
      : target(wanted),
        last(std::string_view(wanted).substr(wanted.rfind('/') == std::string::npos ? 0 : wanted.rfind('/') + 1)) {
    // A segment "name#N" is the sibling called "name" after N earlier ones; split the last one so each
    // sibling costs a name comparison and a count instead of spelling its segment.
    const size_t hash = last.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == last.size() || last[hash + 1] == '0') return;
    const std::string_view digits = last.substr(hash + 1);
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1) return;
    numberedName = last.substr(0, hash);
    number = n;
  }
  void Walk(const std::vector<std::unique_ptr<GameObject>>& siblings) {
    int sameNumbered = 0;   // earlier siblings called numberedName, shown or not
    bool lastSeen = false;  // an earlier sibling is called `last`, so later ones carry "#N"
    for (auto& o : siblings) {
      const std::string& name = o->name();
      bool ownSegmentIsLast = false;
      if (name == last) ownSegmentIsLast = !std::exchange(lastSeen, true);
      else if (number > 0 && name == numberedName) ownSegmentIsLast = sameNumbered++ == number;
      if (!o->activeSelf() || o->IsDestroyed()) continue;
      if (name == target || ownSegmentIsLast) found.push_back(o.get());
      Walk(o->Children());
    }
  }
  std::vector<GameObject*> found;

 private:
  const std::string& target;
  std::string_view last;
  std::string_view numberedName;
  int number = 0;  // 0: the last segment names no numbered sibling
};
}  // namespace

GameObject* Resolve(engine::World& world, const std::string& target, std::string& why) {
  std::vector<GameObject*> found;
  if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
    std::string label = target.substr(1, target.size() - 2);
    for (const ObjectPath& a : ActiveObjectPaths(world)) {
      if (!a.object->GetComponent<engine::Button>()) continue;
      std::string t;
      if (TextOf(a.object, t) && t == label) found.push_back(a.object);
    }
  } else {
    Candidates candidates(target);
    candidates.Walk(world.Roots());
    std::vector<std::string> paths;
    for (GameObject* o : candidates.found) paths.push_back(PathOf(o));
    for (size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == target) return candidates.found[i];
    for (size_t i = 0; i < paths.size(); ++i) {
      const std::string& p = paths[i];
      if (candidates.found[i]->name() == target ||
          (p.size() > target.size() && p.compare(p.size() - target.size(), target.size(), target) == 0 &&
           p[p.size() - target.size() - 1] == '/'))
        found.push_back(candidates.found[i]);
    }
  }
  if (found.size() == 1) return found[0];
  if (found.empty()) why = "no active object matches " + target;
  else why = target + " is ambiguous: " + PathOf(found[0]) + " and " + PathOf(found[1]);
  return nullptr;
}

}  // namespace scenario
