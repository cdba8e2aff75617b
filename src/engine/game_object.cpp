/*
 * Builds and edits the tree of scene objects, in which a parent owns its children and the World
 * owns the roots. Creating, copying, moving and switching objects follow one pattern: change the
 * links or flag, recompute the cached active flags downwards, then tell the World, so callbacks
 * see a finished tree. Changes to child lists here also raise the shared treeEdits counter, and
 * Stir clears the quiet marks that let per-frame walks skip a subtree. Positions and scales are
 * worked out from the parents on each call.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(std::string name) : objName(std::move(name)) {}
GameObject::~GameObject() {
  // Children and components go first so their handles die while the parent still exists.
  children.clear();
  components.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  if (parent) {
    raw->parentObj = parent;
    parent->children.push_back(std::move(obj));
    parent->Stir();
  } else {
    World::Get().AddRoot(std::move(obj));
  }
  raw->RefreshHierarchy();
  World::Get().NotifyCreated(raw);
  return raw;
}

namespace {
using HandleMap = std::unordered_map<uint64_t, std::pair<uint32_t, uint32_t>>;
// Packs a handle into one map key: index 1, generation 2 gives 0x100000002. Widening comes first
// because shifting a 32-bit value by 32 is undefined.
uint64_t Key(uint32_t i, uint32_t g) { return (uint64_t(i) << 32) | g; }

// Copies one object's name, tag and transform, not its tree; the active flag, components and
// children are left to Instantiate. The map records old handle to new for the later remap.
std::unique_ptr<GameObject> CloneTree(const GameObject* src, HandleMap& map) {
  auto copy = std::make_unique<GameObject>(src->name());
  copy->SetTag(src->tag());
  copy->localPosition = src->localPosition;
  copy->localScale = src->localScale;
  copy->size = src->size;
  map[Key(src->HandleIndex(), src->HandleGeneration())] = {copy->HandleIndex(), copy->HandleGeneration()};
  return copy;
}

class RemapVisitor : public FieldVisitor {
 public:
  explicit RemapVisitor(const HandleMap& m) : map(m) {}
  void Int(const char*, int&) override {}
  void Float(const char*, float&) override {}
  void Bool(const char*, bool&) override {}
  void String(const char*, std::string&) override {}
  // A handle missing from the map does not point into the template, so it stays as it is and the
  // copy shares that target.
  void Handle(const char*, uint32_t& i, uint32_t& g) override {
    auto it = map.find(Key(i, g));
    if (it != map.end()) {
      i = it->second.first;
      g = it->second.second;
    }
  }

 private:
  const HandleMap& map;
};
}  // namespace

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) {
    LogMisuse("Instantiate(null): pass the template object to copy (is its reference set?)");
    return nullptr;
  }
  HandleMap map;
  std::vector<Component*> cloned;
  // Build the copy detached, without callbacks, then attach and notify once.
  std::function<std::unique_ptr<GameObject>(const GameObject*)> copyTree = [&](const GameObject* src) {
    auto copy = CloneTree(src, map);
    copy->selfActive = src->selfActive;
    for (auto& c : src->components) {
      auto cc = c->Clone();
      map[Key(c->HandleIndex(), c->HandleGeneration())] = {cc->HandleIndex(), cc->HandleGeneration()};
      cc->owner = copy.get();
      cloned.push_back(cc.get());
      copy->components.push_back(std::move(cc));
    }
    for (auto& ch : src->children) {
      auto cch = copyTree(ch.get());
      cch->parentObj = copy.get();
      copy->children.push_back(std::move(cch));
    }
    return copy;
  };
  auto copy = copyTree(original);
  RemapVisitor remap(map);
  // Remapping waits until the whole tree is copied, because a field may refer to an object or
  // component that comes later in the walk.
  for (Component* c : cloned) c->Reflect(remap);
  GameObject* raw = copy.get();
  if (parent) {
    raw->parentObj = parent;
    parent->children.push_back(std::move(copy));
    parent->Stir();
  } else {
    ++treeEdits;  // a copied list keeps the arrangement of its template's children
    World::Get().AddRoot(std::move(copy));
  }
  raw->RefreshHierarchy();
  World::Get().NotifyCreated(raw);
  return raw;
}

void GameObject::Destroy(GameObject* obj) {
  if (obj) World::Get().QueueDestroy(obj);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || obj->parentObj) {
    LogMisuse(obj ? "DontDestroyOnLoad('" + obj->objName + "'): only root objects survive a scene load; call it on " +
                        "the root '" + obj->Root()->objName + "' or make the object a root first"
                  : "DontDestroyOnLoad(null): pass the root object to keep");
    return;
  }
  obj->persistent = true;
}

// Works top down, since each child reads its parent's cached flag: under an inactive parent, an
// object whose own flag is set still gets false.
void GameObject::RefreshHierarchy() {
  hierarchyActive = selfActive && (!parentObj || parentObj->hierarchyActive);
  for (auto& ch : children) ch->RefreshHierarchy();
}

void GameObject::SetActive(bool value) {
  if (selfActive == value) return;
  selfActive = value;
  ++treeEdits;
  RefreshHierarchy();
  World::Get().NotifyActivation(this);
}

GameObject* GameObject::GetChild(int i) const {
  if (i < 0 || i >= childCount()) {
    LogMisuse("GetChild(" + std::to_string(i) + ") on '" + objName + "', which has " + std::to_string(childCount()) +
              " children: check childCount first");
    return nullptr;
  }
  return children[i].get();
}

int GameObject::GetSiblingIndex() const {
  if (!parentObj) return 0;
  auto& sib = parentObj->children;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parentObj) return;
  // Ownership moves through `self`: the object leaves the old list before it joins the new one,
  // and this pointer keeps it alive in between.
  std::unique_ptr<GameObject> self;
  if (parentObj) {
    auto& sib = parentObj->children;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
    self = std::move(*it);
    sib.erase(it);
  } else {
    // Taking a root out of the World's list.
    auto& roots = const_cast<std::vector<std::unique_ptr<GameObject>>&>(World::Get().Roots());
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == this; });
    if (it == roots.end()) {
      LogMisuse("SetParent on '" + objName + "', which is not in the running World: make objects with Create or " +
                "Instantiate while the World that owns them exists");
      return;
    }
    self = std::move(*it);
    roots.erase(it);
  }
  // Read before the refresh, so the World is told only when the move changes the in-hierarchy
  // state, such as going from an active parent to an inactive one.
  bool wasActive = activeInHierarchy();
  ++treeEdits;
  parentObj = newParent;
  if (newParent) newParent->Stir();
  if (newParent) newParent->children.push_back(std::move(self));
  else World::Get().AddRoot(std::move(self));
  RefreshHierarchy();
  if (wasActive != activeInHierarchy()) World::Get().NotifyActivation(this);
}

void GameObject::SetAsLastSibling() {
  if (!parentObj) return;
  auto& sib = parentObj->children;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
  auto self = std::move(*it);
  sib.erase(it);
  sib.push_back(std::move(self));
  ++treeEdits;
}

// Takes one name per turn: "Panel/PlayBtn" gives start 0, end 5, then start 6 with no further
// slash. The first child with the name wins, active or not, with no backtracking if its branch
// fails. Since start may equal the path's length, "Panel/" goes on to look for a child with an
// empty name.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children)
      if (ch->objName == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::Root() {
  GameObject* r = this;
  while (r->parentObj) r = r->parentObj;
  return r;
}

// A parent's scale stretches the child's offset: parent at x 10 with scale 2 and local x 3 gives
// 16.
Vec3 GameObject::position() const {
  if (!parentObj) return localPosition;
  Vec3 pp = parentObj->position();
  Vec3 ps = parentObj->lossyScale();
  return {pp.x + localPosition.x * ps.x, pp.y + localPosition.y * ps.y, pp.z + localPosition.z * ps.z};
}

// Undoes position(): with the parent at 10 and scale 2, world 16 stores (16 - 10) / 2 = 3.
void GameObject::SetPosition(Vec3 world) {
  if (!parentObj) {
    localPosition = world;
    return;
  }
  Vec3 pp = parentObj->position();
  Vec3 ps = parentObj->lossyScale();
  // On an axis with zero parent scale no offset can reach the target, so it becomes 0 instead of
  // infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  localPosition = {div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)};
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale;
  for (const GameObject* o = parentObj; o; o = o->parentObj)
    s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
  return s;
}

bool GameObject::IsUi() const { return GetComponentInParent<Canvas>() != nullptr; }

// Turns the centre into a corner: size 100x40 at scale 2, centred on (270, 480), gives {170, 440,
// 200, 80}.
Rect GameObject::ScreenRect() const {
  Vec3 p = position();
  Vec3 s = lossyScale();
  float w = size.x * s.x, h = size.y * s.y;
  return {p.x - w / 2, p.y - h / 2, w, h};
}

void GameObject::Stir() {
  // Why this stops early: a quiet object's parents are quiet only if it is.
  // Why the first lines: Stir is also how a parent hears that it has a new child.
  ++treeEdits;
  quietChildren = false;
  for (GameObject* o = this; o && o->quietSubtree; o = o->parentObj) {
    // The parent where the climb stops still gets its quietChildren cleared, since its child does
    // that before the loop tests the parent.
    o->quietSubtree = false;
    if (o->parentObj) o->parentObj->quietChildren = false;
  }
}

// Awake and OnEnable may run inside NotifyEnabled, so the owner and the list entry must be in
// place first. `raw` is needed because the move empties `c`.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Stir();
  c->owner = this;
  Component* raw = c.get();
  components.push_back(std::move(c));
  World::Get().NotifyEnabled(raw);
}

}  // namespace engine
