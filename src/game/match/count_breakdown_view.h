#pragma once
// The points of the count, category by category: while the player's look is counted, each
// counted category appears on a card below the stands with its icon and the points it added
// ("+8"), so she learns what scored. The card gives way to the result banner.
#include <vector>

#include "engine/component.h"
#include "game/match/game_manager.h"

namespace game {

class CountBreakdownView : public engine::Component {
  ENGINE_COMPONENT(CountBreakdownView)
 public:
  engine::Ref<GameManager> manager;
  engine::Ref<engine::GameObject> card;                // shown while there is something to show
  std::vector<engine::Ref<engine::GameObject>> slots;  // each: child "Icon" (image), "Points" (label)
  engine::Ref<engine::GameObject> hideWith;            // the result banner: the card goes when it comes

  void LateUpdate() override;  // after the count's step of the frame
  void Reflect(engine::FieldVisitor& v) override;

 private:
  int shownSlots = 0;
};

}  // namespace game
