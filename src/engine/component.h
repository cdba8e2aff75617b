#pragma once
// Components: behaviour attached to a GameObject. The order in which the engine calls the
// virtual callbacks is stated once, in engine/world.h; each callback below says when it runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Gui;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies settings, not identity or owner
  ~Component() override = default;

  // Both written by ENGINE_COMPONENT: the class's name (dumps, FindAll by name) and a copy of
  // its settings (GameObject::Instantiate).
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The part it plays when a frame's draw list is made (engine/render/draw_list_builder.cpp):
  // the drawing components and the ones the builder looks for say which, the rest play none.
  enum class DrawRole : unsigned char {
    None,
    Sprite,
    Mask,
    Stamps,
    Particles,
    Image,
    Text,
    Canvas,
    Tween,
    Button,
    Scroll
  };
  virtual DrawRole Role() const { return DrawRole::None; }
  // Lists fields: plain values for the runner's dump, Ref fields so template copies remap them.
  // List every one; a Ref left out of a template copy still points into the template.
  virtual void Reflect(FieldVisitor&) {}

  // --- callbacks (their order within a frame is at the top of engine/world.h) ---
  // Once, the first time the object is active in hierarchy (at scene load, after the scene's
  // builder returns; at once for an object made at run time). Set up this component's own
  // state here; other objects of the scene may not have woken yet, so reach them in Start.
  virtual void Awake() {}
  // Each time it becomes active and enabled, after Awake. Subscribe to events here and
  // unsubscribe in OnDisable.
  virtual void OnEnable() {}
  // Once, just before its first Update, when every object of the scene has woken. Look up
  // other objects and managers here.
  virtual void Start() {}
  // Every frame while active and enabled, after input and the pumps. Keep it short: nothing
  // here may block (files and network go through the platform's background work and pumps).
  virtual void Update() { quiet |= kQuietUpdate; }
  // Every frame after every Update and the resumed routines: follow what others moved.
  virtual void LateUpdate() { quiet |= kQuietLateUpdate; }
  // The immediate GUI pass, after the scene is drawn: draw overlays with `gui` here and
  // change no scene objects (the draw list of this frame is already made).
  virtual void OnGUI(Gui&) { quiet |= kQuietGui; }
  // After the end-of-frame routines: hand-offs that must not land inside another component's
  // callback (rewards, results of outside services).
  virtual void OnAfterFrame() { quiet |= kQuietAfterFrame; }
  // When it stops being active and enabled (deactivated, disabled, or before OnDestroy).
  // When the object was deactivated its routines stop right after this.
  virtual void OnDisable() {}
  // Once, when destroyed (Destroy at the end of the update phase, or the scene unloading).
  // Other objects may already be gone: reach them only through Refs and check them.
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false); save what must
  // survive here, since a paused application may be ended without OnApplicationQuit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Once as the application ends, before the final save; the frame loop no longer runs.
  virtual void OnApplicationQuit() {}

  // The object it sits on; never null while the component is alive.
  GameObject* gameObject() const { return owner; }
  bool enabled() const { return isEnabled; }
  // Turns Update and friends on or off; OnEnable/OnDisable fire when that changes whether
  // the component is active and enabled. Routines keep running while merely disabled.
  void SetEnabled(bool value);
  // Active in hierarchy and enabled.
  bool isActiveAndEnabled() const;

  // --- routines (timed sequences) ---
  // Runs the routine synchronously to its first wait, then from the frame loop. It stops when
  // stopped, when this component is destroyed, or when its object becomes inactive.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops the routine before its next step; a handle of a finished routine is ignored.
  void StopCoroutine(RoutineHandle handle);

  // --- delayed calls (game time; survive deactivation, stop on cancel or destroy) ---
  // Calls `fn` once after `delaySeconds` of game time, from the routine step of the frame.
  // `name` is what CancelInvoke and IsInvoking look for.
  void Invoke(const std::string& name, std::function<void()> fn, float delaySeconds);
  // The same, then every `periodSeconds` until cancelled.
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delaySeconds, float periodSeconds);
  // Cancels this component's calls of that name, or all of them.
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  // True while a call of that name is waiting (or repeating).
  bool IsInvoking(const std::string& name) const;

  // The first component of type T on the same object, or null.
  template <class T>
  T* GetComponent() const {
    for (const std::unique_ptr<Component>& c : SiblingComponents())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // The per-frame callbacks this component's class leaves as they are here (the versions
  // above mark it when the engine first calls them; the frame calls them no more). A class
  // overriding one of them never calls this base version.
  static constexpr unsigned char kQuietUpdate = 1, kQuietLateUpdate = 2, kQuietGui = 4, kQuietAfterFrame = 8,
                                 kQuietAll = 15;
  unsigned char QuietCallbacks() const { return quiet; }

 private:
  friend class GameObject;
  friend class World;
  // The components of its object, itself included, in order (none without an object).
  // Why not GameObject::GetComponent: this header does not need the whole GameObject.
  const std::vector<std::unique_ptr<Component>>& SiblingComponents() const;

  GameObject* owner = nullptr;
  bool isEnabled = true;
  bool awoken = false;
  bool started = false;
  bool enabledNotified = false;  // OnEnable was delivered and OnDisable not yet
  bool destroyed = false;
  unsigned char quiet = 0;  // kQuiet... bits
};

// Declares the type name and copy for a component class: put it first in the class body.
#define ENGINE_COMPONENT(T)                            \
 public:                                               \
  const char* TypeName() const override { return #T; } \
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<T>(*this); }

}  // namespace engine
