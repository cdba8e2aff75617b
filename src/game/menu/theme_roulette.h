#pragma once
// The theme roulette of the matchmaking panel: while its object is active, the Image on it
// steps through the theme pictures, one every `period` seconds (game time).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/sprite.h"

namespace game {

class ThemeRoulette : public engine::Component {
  ENGINE_COMPONENT(ThemeRoulette)
 public:
  std::vector<engine::Sprite> pictures;  // shown in turn
  float period = 0.12f;
  int current = 0;  // index of the picture shown now

  void OnEnable() override;  // starts the stepping from the next picture
  void Reflect(engine::FieldVisitor& v) override {
    v.Float("period", period);
    v.Int("current", current);
  }

 private:
  engine::Routine Spin();
  engine::RoutineHandle spinning;
};

}  // namespace game
