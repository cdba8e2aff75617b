#pragma once
// The launch scene's script: shows the logo for a moment, then opens "SplashLoading".
#include "engine/component.h"

namespace game {

class SplashScript : public engine::Component {
  ENGINE_COMPONENT(SplashScript)
 public:
  float logoSeconds = 1.5f;  // how long the launch display stays
  void Reflect(engine::FieldVisitor& v) override { v.Float("logoSeconds", logoSeconds); }
  void Start() override;
  // Loads "SplashLoading"; called when the launch display is over.
  void LoadNextScene();
};

}  // namespace game
