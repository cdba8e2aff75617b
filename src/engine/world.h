#pragma once
// The World runs everything: scenes, objects, components, routines, delayed calls, input,
// drawing and the hand-offs after each frame. There is one World per process (World::Get()).
//
// LIFECYCLE
//  - When a scene loads, every object active in hierarchy gets, in tree order (parent before
//    children, siblings in order), Awake then OnEnable for each of its components; all of them
//    before any Start. Start runs just before a component's first Update (at the start of the
//    next update step), only while it is active and enabled.
//  - An object made at run time (Create/Instantiate) gets Awake/OnEnable at once when it is
//    active in hierarchy; Start before its first Update.
//  - An inactive object's Awake waits until it first becomes active in hierarchy.
//    OnEnable/OnDisable fire only when "active in hierarchy and enabled" really changes.
//  - Destroy is deferred to the end of the update phase (and again at the end of the frame):
//    OnDisable (if enabled), then OnDestroy, children included. Refs read empty afterwards.
//  - A scene load by name or build index completes at the start of the next frame: the old
//    scene's objects get OnDisable/OnDestroy, then the new scene's Awake/OnEnable, then Start.
//    Persistent roots (DontDestroyOnLoad) survive.
//
// FRAME ORDER (Step)
//   pending scene load -> clocks -> input (pointer, back key, text, pause/resume; while a
//   screen cover owns the screen, pointer, key, text and back go to it, see ui/screen_cover.h)
//   -> Start of new components -> pumps (AddPump: network and SDK callbacks) -> Update
//   -> routines waiting for a frame, for time or for a condition, and delayed calls
//   -> LateUpdate -> destroy flush -> drawing -> immediate GUI pass (OnGUI) -> routines
//   waiting for the end of the frame -> OnAfterFrame hand-offs -> destroy flush.
//
// Routines stop when stopped, when their component is destroyed, or when their object stops
// being active in hierarchy (not when the component is merely disabled). Delayed calls
// survive deactivation and stop only when cancelled or when their component is destroyed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/backend.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace engine {

class Component;
class Scene;
class ScreenCover;

// A scene in the build list: a name and the code that builds its objects.
struct SceneEntry {
  std::string name;
  std::function<void()> build;  // creates the scene's objects with GameObject::Create
};

class World {
 public:
  // One World runs at a time. Making a second one while the first lives is a misuse (logged):
  // the newest is the running one until it goes, then the one before it runs again.
  World();
  ~World();
  // The running World. Without one it logs a misuse line and hands out an empty stand-in
  // world, which is never stepped or drawn, so nothing crashes.
  static World& Get();

  // --- scenes ---
  // At start-up: the scenes LoadScene can open, in build-index order.
  void SetBuildList(std::vector<SceneEntry> scenes);
  const std::vector<SceneEntry>& BuildList() const { return buildList; }
  // Requests a load; it completes at the start of the next frame. False for an unknown scene.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);  // the same by place in the build list
  // Builds a scene that is not in the build list (a downloaded bundle's scene), next frame.
  void LoadSceneFrom(const std::string& name, std::function<void()> build);
  // The scene on show ("" and -1 before the first load completes).
  const std::string& ActiveSceneName() const { return activeName; }
  int ActiveSceneIndex() const { return activeIndex; }
  // True from LoadScene until the load completes at the start of the next frame.
  bool LoadPending() const { return pendingLoad.has_value(); }
  // Set while a scene's build function runs (callbacks wait until it is complete).
  bool Building() const { return building; }

  // --- the frame ---
  // Runs one frame of `realSeconds` with the given input, in the order at the top of this
  // file. Called by the app's loop only, never from inside a callback.
  void Step(double realSeconds, const std::vector<InputEvent>& input);
  // The backend's renderer and sound output; null (headless tests) draws and plays nothing.
  void SetRenderer(Renderer* r) { renderer = r; }
  Renderer* GetRenderer() const { return renderer; }
  void SetAudio(AudioOut* a) { audio = a; }
  AudioOut* GetAudio() const { return audio; }
  // Builds this frame's draw list (also used by captures without a window). Without the GUI
  // pass it holds only the scene, as a screenshot of the look should (no ad overlays).
  // Defined in render/draw_list_builder.cpp, beside the drawing rules it follows.
  DrawList BuildDrawList(bool withGuiPass = true);
  // Every picture that the objects of the scene name for drawing, inactive ones included (a
  // list not opened yet), in tree order without repeats. Handed to the renderer's Prefetch
  // when a scene is built, and again before its first drawing if its callbacks changed it.
  std::vector<std::string> ScenePictures() const;
  // Requests the application to end after this frame (preferences are saved).
  void Quit() { quitRequested = true; }
  // True once Quit was called; the app ends the loop after this frame.
  bool QuitRequested() const { return quitRequested; }
  // Delivers the application pause / resume notification to every component.
  void SendPause(bool paused);
  // Calls `fn` for every active and enabled component, in tree order (skipping any that go
  // away during the walk). With a Component::kQuiet... bit, only for the components whose
  // class has that callback of its own (the others would do nothing).
  void ForEachComponent(const std::function<void(Component*)>& fn, unsigned char quietBit = 0);
  // Registers `cover` (a mix-in of `owner`) for as long as `owner` lives; it owns the screen's
  // input while `owner` is active and enabled and the cover says it covers the screen.
  void AddScreenCover(Component& owner, ScreenCover& cover);
  // The cover that owns the screen now, or null when the game gets the input.
  ScreenCover* CoveringScreen();
  // True while a press would still be ignored because a cover left the screen less than
  // ScreenCover::kGuardSeconds ago (real time); false while a cover is up.
  bool GuardingAfterCover();
  // Runs `pump` once a frame, just before Update (network and SDK callbacks are delivered
  // from pumps, so they arrive on the frame loop). Returns an id for RemovePump.
  int AddPump(std::function<void()> pump);
  // Stops a pump; an unknown id is ignored. Safe from inside a pump (a frame runs a copy).
  void RemovePump(int id);

  // --- objects ---
  // The root objects of the loaded scene and the persistent ones, in sibling order.
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
  // The first root of that name not waiting to be destroyed, or null.
  GameObject* FindRoot(const std::string& name) const;
  // Every component of type T on objects active in hierarchy (or on all objects), in tree
  // order. It walks the whole tree: look up once in Start, not every frame.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;

  // --- used by GameObject and Component (game code calls their forms instead) ---
  void AddRoot(std::unique_ptr<GameObject> obj);
  void QueueDestroy(GameObject* obj);
  // Runs `fn` at the next destroy flush, after the objects destroyed then: for removals that
  // take effect when Destroy's do (erased stroke pieces).
  void AtDestroyFlush(std::function<void()> fn);
  void NotifyActivation(GameObject* obj);  // after a hierarchy state change of obj's subtree
  void NotifyEnabled(Component* c);
  void NotifyCreated(GameObject* obj);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle h);
  void AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, double delay, double period,
                 bool repeating);
  void CancelInvokes(Component* owner, const std::string* name);
  bool HasInvoke(const Component* owner, const std::string& name) const;
  // Frames stepped so far (the first frame is 1).
  uint64_t FrameCount() const { return frameCount; }
  // True while the end-of-frame routines and the after-frame hand-offs run.
  bool InEndOfFramePhase() const { return endOfFramePhase; }
  // Routines started and not yet cleaned up (tests and benchmarks check for leaks with it).
  size_t RoutineCount() const { return routines.size(); }

 private:
  struct RoutineEntry;
  struct InvokeEntry;
  struct StandIn {};
  explicit World(StandIn);
  void DoLoad();
  void DestroyNow(GameObject* obj);
  void FlushDestroys();
  // Adds the enabled components of obj's active subtree, less those quiet in `quietBit`;
  // true when the whole subtree is quiet in every callback (it is then skipped next time).
  bool CollectActive(GameObject* obj, std::vector<Component*>& out, unsigned char quietBit);
  void RunStarts();
  void RunPhase(void (Component::*callback)(), unsigned char quietBit);
  void ResumeRoutines(bool endOfFrame);
  void RunInvokes();
  void Activate(GameObject* obj);
  void StopRoutinesOf(Component* owner);
  void Deactivate(GameObject* obj);
  void DispatchInput(const std::vector<InputEvent>& input);

  std::vector<SceneEntry> buildList;
  std::string activeName;
  int activeIndex = -1;
  struct PendingLoad {
    std::string name;
    int index;
    std::function<void()> build;
  };
  std::optional<PendingLoad> pendingLoad;
  bool building = false;
  bool sceneFresh = false;              // loaded this frame: its pictures go to the renderer's Prefetch
  std::vector<std::string> prefetched;  // the pictures handed over when it was built

  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<std::function<void()>> flushCalls;
  std::vector<Ref<Component>> startQueue;
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  uint64_t nextRoutineId = 1;
  uint64_t frameCount = 0;
  bool endOfFramePhase = false;
  bool quitRequested = false;
  Renderer* renderer = nullptr;
  AudioOut* audio = nullptr;
  std::vector<Component*> scratch;
  std::vector<std::pair<uint32_t, uint32_t>> handlesScratch;
  std::vector<std::pair<int, std::function<void()>>> pumps;
  std::vector<std::pair<Ref<Component>, ScreenCover*>> covers;
  bool pressTakenByCover = false;  // a press a cover took (begun on it or cut short) is not released yet
  double coverSeenAt = -1e9;       // real time of the last input step a cover owned the screen in
  int lastPumpId = 0;
};

namespace find_all {
// c as a T, or null. Why the type check for a final T: a list of thousands of objects is
// looked through on every press, and its exact type is the only one such a T can have.
// Why C: the type check needs Component complete, which it is where a T is looked for, not here.
template <class T, class C>
T* As(C* c) {
  if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else return dynamic_cast<T*>(c);
}

template <class T>
void Collect(GameObject* o, bool includeInactive, std::vector<T*>& out) {
  if (!includeInactive && !o->activeInHierarchy()) return;
  for (auto& c : o->Components())
    if (T* t = As<T>(c.get())) out.push_back(t);
  for (auto& ch : o->Children()) Collect(ch.get(), includeInactive, out);
}
}  // namespace find_all

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& r : roots) find_all::Collect(r.get(), includeInactive, out);
  return out;
}

}  // namespace engine
