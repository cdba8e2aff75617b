#pragma once
// Components: behaviour attached to a GameObject. The order in which the engine calls the
// virtual callbacks is stated once, in engine/world.h; each callback below says when it runs.
#include <functional>
#include <memory>
#include <string>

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

  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The part it plays when a frame's draw list is made (engine/render/draw_list_builder.cpp):
  // the drawing components and the ones the builder looks for say which, the rest play none.
  enum class DrawRole : unsigned char { None, Sprite, Mask, Particles, Image, Text, Canvas, Tween, Button };
  virtual DrawRole Role() const { return DrawRole::None; }
  // Lists fields: plain values for the runner's dump, Ref fields so template copies remap them.
  virtual void Reflect(FieldVisitor&) {}

  // --- callbacks (see the frame order in engine/world.h) ---
  virtual void Awake() {}        // once, the first time the object is active in hierarchy
  virtual void OnEnable() {}     // each time it becomes active and enabled
  virtual void Start() {}        // once, just before the first Update
  virtual void Update() {}       // every frame while active and enabled
  virtual void LateUpdate() {}   // every frame after Update and resumed routines
  virtual void OnGUI(Gui&) {}    // immediate GUI pass, after drawing; draw overlays here only
  virtual void OnAfterFrame() {} // after end-of-frame routines: hand-offs such as rewards
  virtual void OnDisable() {}    // when it stops being active and enabled
  virtual void OnDestroy() {}    // once, when destroyed (object or scene unload)
  virtual void OnApplicationPause(bool /*paused*/) {}  // app paused / resumed
  virtual void OnApplicationQuit() {}

  GameObject* gameObject() const { return owner; }
  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  // Active in hierarchy and enabled.
  bool isActiveAndEnabled() const;

  // --- routines (timed sequences) ---
  // Runs the routine synchronously to its first wait, then from the frame loop. It stops when
  // stopped, when this component is destroyed, or when its object becomes inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);

  // --- delayed calls (game time; survive deactivation, stop on cancel or destroy) ---
  void Invoke(const std::string& name, std::function<void()> fn, float delaySeconds);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delaySeconds,
                       float periodSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner = nullptr;
  bool isEnabled = true;
  bool awoken = false;
  bool started = false;
  bool enabledNotified = false;  // OnEnable was delivered and OnDisable not yet
  bool destroyed = false;
};

// Declares the type name and copy for a component class: put it first in the class body.
#define ENGINE_COMPONENT(T)                                                       \
 public:                                                                          \
  const char* TypeName() const override { return #T; }                            \
  std::unique_ptr<engine::Component> Clone() const override {                     \
    return std::make_unique<T>(*this);                                            \
  }

}  // namespace engine

#include "engine/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return owner ? owner->GetComponent<T>() : nullptr;
}
}  // namespace engine
