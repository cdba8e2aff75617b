#pragma once
// "SplashLoading": keeps the promotion icon hidden, waits 3 seconds of game time (and then for
// the menu's pictures, while a web page still loads them), then opens the first-run menu until
// a match has been scored, the normal menu afterwards.
#include "engine/component.h"

namespace game {

class SplashLoadingManager : public engine::Component {
  ENGINE_COMPONENT(SplashLoadingManager)
 public:
  void Start() override;
  engine::Routine LoadScene();
};

}  // namespace game
