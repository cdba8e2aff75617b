/*
 * Runs the life of a scene's objects and the frame loop. Step carries out a pending scene load,
 * moves the clocks, dispatches input, then runs Start calls, pumps, Update, routines, delayed
 * calls and LateUpdate; queued destroys are flushed before drawing, and end-of-frame routines and
 * OnAfterFrame follow it. Activation queues the Start calls, deactivation stops routines, and
 * destruction also cancels delayed calls. Callbacks may change the lists being walked, so entries
 * are often only marked during a walk and erased after it.
 */
#include "engine/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/engine_state.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/picture_scale.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/gui.h"
#include "engine/ui/screen_cover.h"

namespace engine {

// One coroutine and its owner. While `running` is set the coroutine is executing and its handle
// must not be destroyed, so a stop then only sets `stopped`, and the code that resumed it destroys
// the handle afterwards.
struct World::RoutineEntry {
  uint64_t id;
  Ref<Component> owner;
  Routine::Handle handle;
  bool running = false;
  bool stopped = false;
};

// A delayed or repeating call. `next` is in scaled game time, so a time scale of 0 holds it back.
// Cancelling only sets the flag; RunInvokes erases the entry at its end.
struct World::InvokeEntry {
  Ref<Component> owner;
  std::string name;
  std::function<void()> fn;
  double next;
  double period;
  bool repeating;
  bool cancelled = false;
};

namespace {
World* current = nullptr;
// Every World alive, oldest first; the newest is the running one.
std::vector<World*>& Living() {
  static std::vector<World*> worlds;
  return worlds;
}
// Slack for clocks summed from frame steps: in doubles, ten steps of 0.1 add up to just under 1.0,
// and a wait until 1.0 must still end on that frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

World::World() {
  if (current)
    LogMisuse(
        "a second World was made while one runs: destroy the first before making another (the new one runs "
        "until it goes)");
  Living().push_back(this);
  current = this;
  ResetEngineState();
}

// Neither joins Living() nor becomes current, so a real World made later is not reported as a
// second one.
World::World(StandIn) {}

World::~World() {
  // Why: components may stop routines or cancel invokes from OnDestroy, so the lists must
  // still exist while the objects go.
  while (!roots.empty()) {
    // The list is read afresh on each turn, because OnDestroy callbacks may add or remove roots.
    GameObject* r = roots.back().get();
    DestroyNow(r);
  }
  for (auto& e : routines)
    if (e->handle) e->handle.destroy();
  routines.clear();
  invokes.clear();
  std::erase(Living(), this);
  // Runs after this World has left Living(), so the newest of the remaining ones takes over.
  if (current == this) current = Living().empty() ? nullptr : Living().back();
}

World& World::Get() {
  if (current) return *current;
  LogMisuse("no World runs: create an engine::World before making scene objects (an empty stand-in is used)");
  // Why never freed: objects made by the misuse may be reached from anywhere until exit.
  static World* standIn = new World(StandIn{});
  return *standIn;
}

// ---- scenes ---------------------------------------------------------------------------------

void World::SetBuildList(std::vector<SceneEntry> scenes) { buildList = std::move(scenes); }

bool World::LoadScene(const std::string& name) {
  for (size_t i = 0; i < buildList.size(); ++i)
    if (buildList[i].name == name) return LoadScene(static_cast<int>(i));
  Log("scene not found: " + name);
  return false;
}

bool World::LoadScene(int index) {
  if (index < 0 || index >= static_cast<int>(buildList.size())) {
    Log("scene build index out of range: " + std::to_string(index));
    return false;
  }
  // Only records the request; Step carries it out before anything else in a frame, so the
  // callbacks running now keep their scene. A second request before then replaces the first.
  pendingLoad = PendingLoad{buildList[index].name, index, buildList[index].build};
  return true;
}

void World::LoadSceneFrom(const std::string& name, std::function<void()> build) {
  // Index -1 marks a scene that is not taken from the build list.
  pendingLoad = PendingLoad{name, -1, std::move(build)};
}

void World::DoLoad() {
  // Taken out and reset first, so that a load requested by a callback during this one stays
  // pending for the next Step.
  PendingLoad load = std::move(*pendingLoad);
  pendingLoad.reset();
  // Unload: every non-persistent root goes, in order.
  std::vector<GameObject*> old;
  // Copied out first, because DestroyNow erases from roots.
  for (auto& r : roots)
    if (!r->persistent) old.push_back(r.get());
  for (GameObject* r : old) DestroyNow(r);
  activeName = load.name;
  activeIndex = load.index;
  std::unordered_set<GameObject*> before;
  // Remembers the persistent roots that stayed, so the loop at the end activates just the new ones
  // and does not activate these again.
  for (auto& r : roots) before.insert(r.get());
  // While this is set the Notify functions return at once. Awake and OnEnable therefore wait until
  // the whole scene is built, and can find objects that were created after their own.
  building = true;
  if (load.build) load.build();
  building = false;
  // Why before the callbacks: the pictures decode on the renderer's workers meanwhile.
  sceneFresh = true;
  if (renderer) {
    // Kept so that Step can compare it with the pictures in use after the first frame's callbacks,
    // and prefetch again only if they differ.
    prefetched = ScenePictures();
    renderer->ExpectScales(ScenePictureScales(*this));
    renderer->Prefetch(prefetched);
  }
  std::vector<GameObject*> fresh;
  for (auto& r : roots)
    if (!before.count(r.get())) fresh.push_back(r.get());
  for (GameObject* r : fresh)
    if (!r->destroyPending && r->activeInHierarchy()) Activate(r);
}

// Inactive roots are found too; if two share a name, the earlier one in the list wins.
GameObject* World::FindRoot(const std::string& name) const {
  for (auto& r : roots)
    if (r->name() == name && !r->destroyPending) return r.get();
  return nullptr;
}

void World::AddRoot(std::unique_ptr<GameObject> obj) { roots.push_back(std::move(obj)); }

// ---- activation -----------------------------------------------------------------------------

void World::Activate(GameObject* obj) {
  // Components first (Awake then OnEnable each), then children in order.
  Ref<GameObject> self(obj);
  // Walked by index with the size read on each turn, because Awake or OnEnable may add components.
  // If a callback makes the object inactive the walk ends, and the remaining components wait for
  // the next activation.
  for (size_t i = 0; i < obj->components.size(); ++i) {
    Component* c = obj->components[i].get();
    if (!self || !obj->activeInHierarchy()) return;
    if (c->destroyed) continue;
    if (!c->awoken) {
      c->awoken = true;
      c->Awake();
      if (!self || !obj->activeInHierarchy()) return;
    }
    if (c->isEnabled && !c->enabledNotified) {
      // Set before the call, so that a nested notification from inside OnEnable cannot send it a
      // second time.
      c->enabledNotified = true;
      c->OnEnable();
      // Start waits for RunStarts. A component switched off and on before then is queued twice,
      // and the `started` check there skips the second entry.
      if (!c->started) startQueue.push_back(Ref<Component>(c));
    }
  }
  std::vector<Ref<GameObject>> kids;
  for (auto& ch : obj->children) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (k && k->selfActive && k->activeInHierarchy() && !k->destroyPending) Activate(k.Get());
}

void World::Deactivate(GameObject* obj) {
  // Visits the whole subtree, but enabledNotified pairs OnDisable with an earlier OnEnable, so a
  // child that was already inactive hears nothing. Routines stop here; delayed calls are left
  // alone.
  for (auto& c : obj->components) {
    if (c->enabledNotified) {
      c->enabledNotified = false;
      c->OnDisable();
    }
    StopRoutinesOf(c.get());
  }
  std::vector<Ref<GameObject>> kids;
  for (auto& ch : obj->children) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (k) Deactivate(k.Get());
}

void World::NotifyActivation(GameObject* obj) {
  if (building || obj->destroyPending) return;
  if (obj->activeInHierarchy()) Activate(obj);
  else Deactivate(obj);
}

void World::NotifyEnabled(Component* c) {
  if (building || !c->owner || c->destroyed) return;
  if (!c->owner->activeInHierarchy()) return;
  if (c->isEnabled) {
    if (!c->awoken) {
      c->awoken = true;
      c->Awake();
    }
    // Tested again because Awake may have disabled or destroyed the component.
    if (c->isEnabled && !c->enabledNotified && !c->destroyed) {
      c->enabledNotified = true;
      c->OnEnable();
      if (!c->started) startQueue.push_back(Ref<Component>(c));
    }
  } else if (c->enabledNotified) {
    // Disabling a component sends the callback but does not stop its routines here, unlike
    // deactivating its object.
    c->enabledNotified = false;
    c->OnDisable();
  }
}

void World::NotifyCreated(GameObject* obj) {
  if (building) return;
  if (obj->activeInHierarchy()) Activate(obj);
}

// ---- destruction ----------------------------------------------------------------------------

void World::QueueDestroy(GameObject* obj) {
  if (obj->destroyPending) return;
  // destroyPending is not set yet, so an object may be queued twice; FlushDestroys skips a Ref
  // that no longer resolves.
  destroyQueue.emplace_back(obj);
}

void World::DestroyNow(GameObject* obj) {
  ++GameObject::treeEdits;  // it leaves its parent's active children now and its list at the end
  if (obj->activeInHierarchy() && !obj->destroyPending) {
    // Set before Deactivate, so that NotifyActivation ignores this object if an OnDisable callback
    // tries to switch it on again.
    obj->destroyPending = true;
    Deactivate(obj);
  }
  // The whole subtree is listed and marked before the first OnDestroy, parents ahead of their
  // children. The callbacks run while the subtree is still in the tree; it is freed only at the
  // end.
  std::vector<Component*> all;
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->destroyPending = true;
    for (auto& c : o->components) all.push_back(c.get());
    for (auto& ch : o->children) mark(ch.get());
  };
  mark(obj);
  for (Component* c : all) {
    if (c->destroyed) continue;
    c->destroyed = true;
    if (c->enabledNotified) {
      c->enabledNotified = false;
      c->OnDisable();
    }
    c->OnDestroy();
  }
  std::unordered_set<Component*> dead(all.begin(), all.end());
  for (auto& e : routines)
    if (e->handle && dead.count(e->owner.Get()) && !e->running) {
      e->handle.destroy();
      e->handle = {};
      e->stopped = true;
    } else if (dead.count(e->owner.Get())) {
      // A routine that is running now, perhaps the very one that caused this destroy, can only be
      // marked. StartRoutine or ResumeRoutines destroys its handle once it gives back control.
      e->stopped = true;
    }
  for (auto& inv : invokes)
    if (dead.count(inv->owner.Get())) inv->cancelled = true;
  // Remove from the tree; the unique_ptr frees the subtree.
  auto& list = obj->parentObj ? obj->parentObj->children : roots;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
  if (it != list.end()) {
    // Moved out and erased from the list first; the subtree is freed when `doomed` leaves this
    // block, so destructors meet a consistent list.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    list.erase(it);
  }
}

void World::AtDestroyFlush(std::function<void()> fn) { flushCalls.push_back(std::move(fn)); }

void World::FlushDestroys() {
  // Repeats until both lists are empty, because OnDestroy may queue further objects and a flush
  // call may queue destroys or more calls. A call that adds itself again every time would keep
  // this loop from ending.
  while (!destroyQueue.empty() || !flushCalls.empty()) {
    auto queue = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& r : queue)
      if (GameObject* o = r.Get()) DestroyNow(o);
    auto calls = std::move(flushCalls);
    flushCalls.clear();
    for (auto& fn : calls) fn();
  }
}

// ---- routines and delayed calls -------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  // The handle is owned here from now on, so every way out must either store it in an entry or
  // destroy it.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner || owner->destroyed || !owner->owner || !owner->owner->activeInHierarchy()) {
    Log(std::string("routine not started: ") + (owner ? owner->TypeName() : "?") + " is on an inactive object");
    h.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId++;
  entry->owner = Ref<Component>(owner);
  entry->handle = h;
  // Points at the heap entry, which stays in place when the first step starts more routines and
  // the vector grows.
  RoutineEntry* e = entry.get();
  routines.push_back(std::move(entry));
  RoutineHandle result{e->id};
  // Why: the first step runs synchronously inside StartCoroutine.
  e->running = true;
  h.resume();
  e->running = false;
  // Finished within its first step, or stopped during it. The returned id then matches no live
  // routine, and StopRoutine with it does nothing.
  if (h.done() || e->stopped) {
    h.destroy();
    e->handle = {};
    e->stopped = true;
  }
  return result;
}

void World::StopRoutine(RoutineHandle handle) {
  for (auto& e : routines)
    if (e->id == handle.id && !e->stopped) {
      e->stopped = true;
      if (!e->running && e->handle) {
        e->handle.destroy();
        e->handle = {};
      }
    }
}

void World::StopRoutinesOf(Component* owner) {
  for (auto& e : routines)
    if (!e->stopped && e->owner.Get() == owner) {
      e->stopped = true;
      if (!e->running && e->handle) {
        e->handle.destroy();
        e->handle = {};
      }
    }
}

void World::ResumeRoutines(bool endOfFrame) {
  ++detail::phaseSerial;
  const uint64_t serial = detail::phaseSerial;
  // By index, because a resumed routine may start others; those are appended and met later in this
  // same walk.
  for (size_t i = 0; i < routines.size(); ++i) {
    RoutineEntry* e = routines[i].get();
    if (e->stopped || !e->handle) continue;
    Component* owner = e->owner.Get();
    if (!owner || owner->destroyed) {
      e->stopped = true;
      e->handle.destroy();
      e->handle = {};
      continue;
    }
    WaitState& w = e->handle.promise().wait;
    // A wait stamped in this pass is left for a later one: with serial 8 now, a wait marked 8 is
    // skipped and one marked 7 may go on. This keeps a routine from being resumed over and over in
    // one pass.
    if (w.serial >= serial) continue;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == WaitKind::EndOfFrame;
    } else if (w.kind != WaitKind::EndOfFrame && frameCount >= w.notBeforeFrame) {
      // Reached only once notBeforeFrame has come: a wait with 12 there is not resumed in frame
      // 11, even if its time is up. An Until wait without a condition counts as met.
      switch (w.kind) {
        case WaitKind::GameSeconds: ready = Time::time + kTimeEpsilon >= w.until; break;
        case WaitKind::RealSeconds: ready = Time::realtimeSinceStartup + kTimeEpsilon >= w.until; break;
        case WaitKind::Until: ready = !w.condition || w.condition(); break;
        default: ready = true;
      }
    }
    if (!ready) continue;
    e->running = true;
    e->handle.resume();
    e = routines[i].get();  // the list may have grown while it ran
    e->running = false;
    if (e->handle && (e->handle.done() || e->stopped)) {
      e->handle.destroy();
      e->handle = {};
      e->stopped = true;
    }
  }
  // Stopped entries keep their place until here, so the indexes used in the walk above stay valid.
  std::erase_if(routines, [](auto& e) { return e->stopped && !e->running && !e->handle; });
}

void World::AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, double delay, double period,
                      bool repeating) {
  auto e = std::make_unique<InvokeEntry>();
  e->owner = Ref<Component>(owner);
  e->name = name;
  e->fn = std::move(fn);
  e->next = Time::time + std::max(0.0, delay);
  e->period = period;
  e->repeating = repeating;
  invokes.push_back(std::move(e));
}

void World::CancelInvokes(Component* owner, const std::string* name) {
  // A null name cancels every call of this owner.
  for (auto& e : invokes)
    if (e->owner.Get() == owner && (!name || e->name == *name)) e->cancelled = true;
}

bool World::HasInvoke(const Component* owner, const std::string& name) const {
  for (auto& e : invokes)
    if (!e->cancelled && e->owner.Get() == owner && e->name == name) return true;
  return false;
}

void World::RunInvokes() {
  // Calls added by the ones run here lie beyond n, so even a delay of 0 waits for the next run.
  const size_t n = invokes.size();
  for (size_t i = 0; i < n && i < invokes.size(); ++i) {
    InvokeEntry* e = invokes[i].get();
    if (e->cancelled) continue;
    Component* owner = e->owner.Get();
    if (!owner || owner->destroyed) {
      e->cancelled = true;
      continue;
    }
    if (Time::time + kTimeEpsilon < e->next) continue;
    // The next time is counted from the planned one, so the rhythm does not drift: a call due at
    // 1.0 with period 0.5 that runs at 1.02 is due again at 1.5. After a long frame it fires once
    // per run until it has caught up.
    if (e->repeating) {
      // Why: a non-positive period would fire without end in one frame; once a frame at most.
      e->next = e->period > 0 ? e->next + e->period : Time::time + 1e-9;
    } else {
      // Marked before the call, so HasInvoke no longer counts this entry while the function runs.
      e->cancelled = true;
    }
    auto fn = e->fn;  // the entry may be cancelled (or the list grow) inside the call
    fn();
  }
  std::erase_if(invokes, [](auto& e) { return e->cancelled; });
}

// ---- the frame ------------------------------------------------------------------------------

bool World::CollectActive(GameObject* obj, std::vector<Component*>& out, unsigned char quietBit) {
  if (obj->destroyPending) return true;  // going: nothing of it runs again
  // A quiet subtree is one where the last walk found every component with all its quiet bits set,
  // so a phase can pass over the whole branch. With quietBit 0 the shortcuts are off and every
  // active object is visited.
  if (quietBit && obj->quietSubtree) return true;
  if (!obj->selfActive) return obj->quietSubtree;
  bool quiet = true;
  for (auto& c : obj->components) {
    quiet = quiet && c->quiet == Component::kQuietAll;
    if (c->isEnabled && !c->destroyed && !(c->quiet & quietBit)) out.push_back(c.get());
  }
  if (!quietBit || !obj->quietChildren) {
    bool children = true;
    // The call stands to the left of &&, so the remaining children are still collected after one
    // has turned `children` false.
    for (auto& ch : obj->children) children = CollectActive(ch.get(), out, quietBit) && children;
    obj->quietChildren = children;
  }
  quiet = quiet && obj->quietChildren;
  obj->quietSubtree = quiet;
  return quiet;
}

void World::ForEachComponent(const std::function<void(Component*)>& fn, unsigned char quietBit) {
  std::vector<Component*> list;
  for (auto& r : roots) CollectActive(r.get(), list, quietBit);
  // Handles are noted before the first callback. A callback may free a component further down the
  // list, so its pointer is used only after the handle resolves.
  std::vector<std::pair<uint32_t, uint32_t>> ids;
  ids.reserve(list.size());
  for (Component* c : list) ids.emplace_back(c->HandleIndex(), c->HandleGeneration());
  for (size_t i = 0; i < list.size(); ++i)
    if (handles::Resolve(ids[i].first, ids[i].second) && list[i]->isActiveAndEnabled()) fn(list[i]);
}

void World::RunPhase(void (Component::*callback)(), unsigned char quietBit) {
  // These buffers are shared by all phases, so a phase must not be started from inside another.
  // ForEachComponent has lists of its own and can be nested.
  scratch.clear();
  for (auto& r : roots) CollectActive(r.get(), scratch, quietBit);
  handlesScratch.clear();
  for (Component* c : scratch) handlesScratch.emplace_back(c->HandleIndex(), c->HandleGeneration());
  // Why the handle check: a callback may destroy objects made earlier in this phase only
  // through deferred destroy, but scene code may also free components directly in tests.
  for (size_t i = 0; i < scratch.size(); ++i) {
    if (!handles::Resolve(handlesScratch[i].first, handlesScratch[i].second)) continue;
    Component* c = scratch[i];
    // A component enabled in the middle of a frame gets no Update or LateUpdate until a later
    // RunStarts has called its Start.
    if (c->started && c->isActiveAndEnabled()) (c->*callback)();
  }
}

void World::RunStarts() {
  // The queue is taken whole, so a component enabled by one of these Starts waits for the next
  // frame. One that is inactive by now is dropped, and its next OnEnable queues it again.
  auto queue = std::move(startQueue);
  startQueue.clear();
  for (auto& r : queue) {
    Component* c = r.Get();
    if (!c || c->started || !c->isActiveAndEnabled()) continue;
    c->started = true;
    c->Start();
  }
}

int World::AddPump(std::function<void()> pump) {
  pumps.emplace_back(++lastPumpId, std::move(pump));
  return lastPumpId;
}

void World::RemovePump(int id) {
  std::erase_if(pumps, [&](auto& p) { return p.first == id; });
}

void World::SendPause(bool paused) {
  ForEachComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

void World::Step(double realSeconds, const std::vector<InputEvent>& input) {
  if (pendingLoad) DoLoad();

  ++frameCount;
  Time::frameCount = frameCount;
  Time::unscaledDeltaTime = static_cast<float>(realSeconds);
  // With 0.02 s and a timeScale of 0.5, game time gains 0.01 and real time 0.02. At 0, GameSeconds
  // waits and delayed calls stand still, but Update still runs.
  Time::deltaTime = static_cast<float>(realSeconds * Time::timeScale);
  Time::time += realSeconds * Time::timeScale;
  Time::realtimeSinceStartup += realSeconds;

  Input::BeginFrame();
  DispatchInput(input);

  RunStarts();
  {
    auto pumpsNow = pumps;  // a pump may add or remove pumps
    // A pump removed by an earlier one still runs this once, because the copy holds it.
    for (auto& p : pumpsNow) p.second();
  }
  RunPhase(&Component::Update, Component::kQuietUpdate);
  ResumeRoutines(false);
  RunInvokes();
  RunPhase(&Component::LateUpdate, Component::kQuietLateUpdate);
  // Before drawing, so that objects destroyed in this frame are not in the picture; the flush at
  // the end takes those queued after it.
  FlushDestroys();

  // Why again: the scene's callbacks may have set more pictures since it was built.
  if (renderer && sceneFresh)
    if (std::vector<std::string> now = ScenePictures(); now != prefetched) {
      renderer->ExpectScales(ScenePictureScales(*this));
      renderer->Prefetch(now);
    }
  sceneFresh = false;
  prefetched.clear();
  if (renderer) renderer->Render(BuildDrawList());
  else Gui::RunPass(*this, nullptr);  // headless: the GUI pass still runs (overlay state)

  endOfFramePhase = true;
  ResumeRoutines(true);
  endOfFramePhase = false;
  ForEachComponent([](Component* c) { c->OnAfterFrame(); }, Component::kQuietAfterFrame);
  FlushDestroys();
}

void World::AddScreenCover(Component& owner, ScreenCover& cover) { covers.emplace_back(&owner, &cover); }

ScreenCover* World::CoveringScreen() {
  // The cover pointer is not owned, so entries whose owner is gone must be dropped before any
  // cover is asked. Of several that cover the screen, the first registered gets the input.
  std::erase_if(covers, [](const auto& c) { return c.first.Get() == nullptr; });
  for (const auto& [owner, cover] : covers)
    if (owner->isActiveAndEnabled() && cover->CoversScreen()) return cover;
  return nullptr;
}

bool World::GuardingAfterCover() {
  // With the cover last seen at 10.0, a press at 10.2 is still held back and one at 10.3 goes
  // through.
  return !CoveringScreen() && Time::realtimeSinceStartup + kTimeEpsilon < coverSeenAt + ScreenCover::kGuardSeconds;
}

void World::DispatchInput(const std::vector<InputEvent>& input) {
  // Why: a press under way when a cover comes up would otherwise stay held (or click later)
  // under a screen the game no longer owns.
  if (CoveringScreen()) {
    // Renewed on every covered frame, even without input, so the guard time counts from the last
    // one.
    coverSeenAt = Time::realtimeSinceStartup;
    if (EventSystem::CancelPress()) pressTakenByCover = true;
  }
  for (const InputEvent& ev : input) {
    switch (ev.kind) {
      case InputEvent::Kind::Pause: SendPause(true); continue;
      case InputEvent::Kind::Resume: SendPause(false); continue;
      case InputEvent::Kind::Quit: Quit(); continue;
      default: break;
    }
    // Asked again for each event, because handling an earlier one in the same batch may have
    // opened or closed a cover.
    if (ScreenCover* cover = CoveringScreen()) {
      coverSeenAt = Time::realtimeSinceStartup;
      if (EventSystem::CancelPress()) pressTakenByCover = true;
      if (ev.kind == InputEvent::Kind::PointerDown) pressTakenByCover = true;
      // A release on the cover completes its press, so nothing of it is left to hold back.
      if (ev.kind == InputEvent::Kind::PointerUp) pressTakenByCover = false;
      cover->OnCoveredInput(ev);
      continue;
    }
    if (ev.kind == InputEvent::Kind::PointerDown && GuardingAfterCover()) {
      pressTakenByCover = true;  // a press just after the cover went is the cover's
      continue;
    }
    if (pressTakenByCover) {  // the rest of a press that a cover, now gone, took
      if (ev.kind == InputEvent::Kind::PointerMove) continue;
      // After a press on a cover that has gone, a move is dropped, and the release is dropped too
      // but clears the flag. A new press arriving without that release also clears it and reaches
      // the game.
      if (ev.kind == InputEvent::Kind::PointerUp || ev.kind == InputEvent::Kind::PointerDown) pressTakenByCover = false;
      if (ev.kind == InputEvent::Kind::PointerUp) continue;
    }
    if (ev.kind == InputEvent::Kind::Back) Input::backPressed = true;
    else EventSystem::Handle(*this, ev);
  }
}

}  // namespace engine
