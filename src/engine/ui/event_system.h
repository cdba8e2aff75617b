#pragma once
// Routes pointer, text and key input to the UI: the topmost raycast-target graphic under the
// pointer receives the press; the nearest Button above it clicks on a release over it; the
// nearest PointerHandler follows the drag; a tapped InputField takes the keyboard.
#include <vector>

#include "engine/backend.h"

namespace engine {

class World;
class GameObject;
class InputField;

// A UI object in drawing order and the scroll view's rectangle it is clipped to (if clipped).
struct UiDrawItem {
  GameObject* object;
  Rect clip;
  bool clipped;
  // Its screen rectangle made from its parents' on the way down: ScreenRect() to within a
  // rounding error, good for telling what lies far outside a clip.
  Rect near;
};

class EventSystem {
 public:
  // Called by World::Step for each input event of the frame, before Update.
  static void Handle(World& world, const InputEvent& ev);
  // The UI object a press at `p` would reach (null when nothing is hit).
  static GameObject* HitTest(World& world, Vec2 p);
  // True while a press in the middle of the field's visible area would reach the field: it is
  // active and no dialog, backdrop or panel lies over it. Only such a field takes typing.
  static bool Uncovered(World& world, const InputField& field);
  // Ends the press under way without a click, as if the pointer had been lifted where it is:
  // its drag handler hears the release, a pressed button lets go. False (and nothing done) when
  // no press is held.
  static bool CancelPress();
  // UI objects in drawing order (bottom first), with the scroll clip that applies to each.
  static std::vector<UiDrawItem> UiOrder(World& world);
  static void Reset();  // forgets the press under way (engine reset)
};

}  // namespace engine
