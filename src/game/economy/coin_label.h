#pragma once
// A coin counter: put it on an object with a Text and it shows the "TotalCash" balance as a
// plain decimal number, updated in the frame the balance changes, wherever it is placed.
#include "engine/component.h"

namespace game {

class CoinLabel : public engine::Component {
  ENGINE_COMPONENT(CoinLabel)
 public:
  void OnEnable() override;
  void LateUpdate() override;
  // Writes the balance into the Text now.
  void Refresh();
  void Reflect(engine::FieldVisitor& v) override { v.Int("shown", shown); }

 private:
  int shown = -1;
};

}  // namespace game
