#pragma once
// Marks what floats over the stage while the player dresses, is counted or poses for her
// photo: a hint (a guide's caption, tag or twinkle), a tag (a name tag, a speech bubble), a
// card (a countdown, the buy card, the theme's words, the points of the count) or a pointer
// (a guide's moving hand). Hints, tags and cards keep clear of her face and, while her whole
// figure is on screen, of her figure; a pointer travels over her but never shows over a
// dialog. The layout dump lists what is on show of each, and the screen tour test checks it.
#include "engine/component.h"
#include "engine/game_object.h"

namespace game {

class LookOverlay : public engine::Component {
  ENGINE_COMPONENT(LookOverlay)
 public:
  enum class Kind { Hint, Tag, Card, Pointer };
  Kind kind = Kind::Card;
  void Reflect(engine::FieldVisitor& v) override { v.Enum("kind", kind); }

  // Adds the mark to `o` and returns `o`.
  static engine::GameObject* Mark(engine::GameObject* o, Kind kind) {
    if (o) o->AddComponent<LookOverlay>()->kind = kind;
    return o;
  }
};

}  // namespace game
