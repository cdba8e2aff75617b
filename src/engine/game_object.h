#pragma once
// Scene objects. Each has a name, a tag, its own active flag, a transform (position and scale
// relative to its parent) and components. It is active in hierarchy only when it and all its
// parents are active. Children are owned by their parent; roots by the World.
//
// Positions: world objects use world units (y up). UI objects (below a Canvas) use design
// screen pixels (540x960, y down); their `size` is the rectangle's width and height and the
// position is the rectangle's centre.
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "engine/object.h"

namespace engine {

class Component;
class World;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  // Creates an object under `parent` (a root of the active scene when null). While a scene is
  // being built, callbacks wait until it is complete; otherwise Awake/OnEnable run at once.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  // Copies `original` with all children and components (references into the copied tree point
  // at the copies) and places it as the last child of `parent` (a root when null). Null (and
  // a misuse line) without an original.
  static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Destroys the object at the end of the update phase (OnDisable, then OnDestroy).
  static void Destroy(GameObject* obj);
  // Keeps a root object alive across scene loads; on a child (or null) it logs a misuse line
  // and does nothing.
  static void DontDestroyOnLoad(GameObject* obj);

  // Names are how paths, scripts and dumps find objects; copies keep their template's name.
  const std::string& name() const { return objName; }
  void SetName(std::string n) { objName = std::move(n); }
  // A label for ray-cast hits and lookups ("Untagged" by default).
  const std::string& tag() const { return objTag; }
  void SetTag(std::string t) { objTag = std::move(t); }
  bool CompareTag(const std::string& t) const { return objTag == t; }

  // Its own flag, whatever its parents are.
  bool activeSelf() const { return selfActive; }
  // Its own flag and every parent's: whether it takes part in frames and drawing.
  bool activeInHierarchy() const { return hierarchyActive; }
  // Changes the own active flag; OnEnable/OnDisable fire only where the in-hierarchy state changes.
  void SetActive(bool value);
  // True from Destroy until the object goes at the end of the update phase.
  bool IsDestroyed() const { return destroyPending; }

  // --- hierarchy ---
  // Null for a root.
  GameObject* parent() const { return parentObj; }
  int childCount() const { return static_cast<int>(children.size()); }
  GameObject* GetChild(int i) const;  // null (and a misuse line) for an index out of range
  // Its place among its parent's children (or among the roots); later siblings draw on top.
  int GetSiblingIndex() const;
  void SetParent(GameObject* newParent);  // keeps the local position
  // Moves it to the end of its siblings, so it draws above them.
  void SetAsLastSibling();
  // Finds a descendant by a "/"-separated path of names, e.g. "Panel/PlayBtn".
  GameObject* Find(const std::string& path) const;
  // Iterate over a copy of Refs if a callback may add or remove children meanwhile.
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
  // Counts every change to any object's list of children or to a child's active or destroyed
  // flag, in every World: while it stays the same, no list of active children has changed.
  static uint64_t TreeEdits() { return treeEdits; }
  // The root of this object's tree.
  GameObject* Root();

  // --- transform ---
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};  // multiplied with the parents' scales
  Vec2 size;                 // UI rectangle size in design pixels (UI objects only)
  Vec3 position() const;     // world (or screen, for UI) position
  // Moves it so that position() reads `world`, whatever its parents' transforms.
  void SetPosition(Vec3 world);
  // Its scale with every parent's applied.
  Vec3 lossyScale() const;
  bool IsUi() const;        // below a Canvas
  Rect ScreenRect() const;  // UI: the rectangle on the design screen (scaled)

  // --- components ---
  // Adds a component; on an object active in hierarchy (outside a scene build) its Awake and
  // OnEnable run before this returns, so set its fields after the call only if Awake needs none.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // The first component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first T on this object or below it, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // The first T on this object or above it.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObj)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class World;
  void AttachComponent(std::unique_ptr<Component> c);
  void RefreshHierarchy();  // recomputes the cached in-hierarchy flag of this subtree
  // Something that may need per-frame calls joined this object or its subtree.
  void Stir();

  std::string objName;
  std::string objTag = "Untagged";
  bool selfActive = true;
  bool hierarchyActive = true;  // cached: self and every parent active
  bool destroyPending = false;
  bool persistent = false;
  // Every component of this subtree leaves every per-frame callback as the engine's own
  // no-op (Component::QuietCallbacks), so the frame's walks skip it. Cleared by Stir.
  bool quietSubtree = false;
  // Every child's subtree was quiet at the last walk, so the walks need not visit the children
  // one by one (a long list's row of quiet entries under a parent that itself runs every frame).
  // Cleared by Stir on this object and on the parent of every object Stir makes unquiet.
  bool quietChildren = false;
  inline static uint64_t treeEdits = 0;
  GameObject* parentObj = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
};

// Sets the active flag of a referenced object; does nothing when the object is gone.
inline void SetActive(const Ref<GameObject>& obj, bool on) {
  if (GameObject* o = obj.Get()) o->SetActive(on);
}
// The same for the object a referenced component sits on.
template <class T>
requires std::derived_from<T, Component>
void SetActive(const Ref<T>& component, bool on) {
  if (T* c = component.Get()) c->gameObject()->SetActive(on);
}
// The same for each of `objs` (gone entries skipped).
inline void SetActive(const std::vector<Ref<GameObject>>& objs, bool on) {
  for (const auto& r : objs) SetActive(r, on);
}
// Activates entry `index` of `items` and deactivates every other one (gone entries skipped).
inline void ShowOnly(const std::vector<Ref<GameObject>>& items, int index) {
  for (const auto& r : items) SetActive(r, false);
  if (index >= 0 && index < static_cast<int>(items.size())) SetActive(items[index], true);
}

}  // namespace engine
