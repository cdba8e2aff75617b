#pragma once
// The drawer's slide behind the animator's "Open" parameter: the drawer's panel (child
// `panel`) drops down into view while "Open" is true and rises back and hides when it is false.
#include "engine/component.h"
#include "engine/render/effects.h"

namespace game {

class DrawerSlide : public engine::Component {
  ENGINE_COMPONENT(DrawerSlide)
 public:
  engine::Ref<engine::Animator> animator;  // holds "Open"
  engine::Ref<engine::GameObject> panel;   // what slides; hidden while closed
  float travel = 120;                      // pixels the panel rises when closed
  float seconds = 0.2f;                    // length of one slide

  void Start() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  float shown = 0;  // 0 closed .. 1 open
  float restY = 0;  // the panel's open position
  bool restKnown = false;
};

}  // namespace game
