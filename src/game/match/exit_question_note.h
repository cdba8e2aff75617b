#pragma once
// The line under "Leave the match?": what leaving costs the player at the moment the question
// comes up (before the result the look goes unscored; after it, result and coins are kept).
#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "game/match/game_manager.h"

namespace game {

class ExitQuestionNote : public engine::Component {
  ENGINE_COMPONENT(ExitQuestionNote)
 public:
  static constexpr const char* kBeforeResult = "Your look will not be scored.";
  static constexpr const char* kAfterResult = "Your result and coins are kept.";

  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::Text> line;

  void OnEnable() override;  // each time the question is shown
  void Reflect(engine::FieldVisitor& v) override {
    v.Reference("gameManager", gameManager);
    v.Reference("line", line);
  }
};

}  // namespace game
