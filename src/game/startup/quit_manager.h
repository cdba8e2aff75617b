#pragma once
// The quit scene's script: ends the application as soon as the scene starts.
#include "engine/component.h"

namespace game {

class QuitManager : public engine::Component {
  ENGINE_COMPONENT(QuitManager)
 public:
  void Start() override;
};

// Puts the scrollbar on the same object back at the top (value 1) each time it is enabled.
class scrollreset : public engine::Component {
  ENGINE_COMPONENT(scrollreset)
 public:
  void OnEnable() override;
};

}  // namespace game
