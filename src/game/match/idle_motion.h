#pragma once
// Keeps the player's figure alive while she is dressed and made up: now and then she blinks
// (her closed lids show for a moment, sometimes twice in a row), and she breathes (her height
// swells and settles by a few thousandths, about her feet). Both follow fixed schedules of
// game time, so a replayed or headless run sees them at the same moments, and neither draws
// numbers from the game's random generator. The breath fades out while the camera is close on
// the face, so the close-up holds still for making up, and it stops for good once the match
// is completed (the result moves and scales the figure itself).
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

class IdleMotion : public engine::Component {
  ENGINE_COMPONENT(IdleMotion)
 public:
  engine::Ref<engine::GameObject> lids;  // the closed lids, shown only while blinking
  float feetY = -3;                      // where the feet stand, in the figure's own space
  float breathDepth = 0.005f;            // how far the height swells
  float breathPeriod = 4.2f;             // seconds of one breath
  float blinkLength = 0.13f;             // seconds the lids stay shut
  float wideSize = 5;                    // the camera's orthographic size framing the whole figure
  float closeSize = 2;                   // ... framing the face

  // The lids are shut at `t` seconds after the figure started (the blinking schedule).
  static bool LidsShutAt(double t, float blinkLength);

  void Start() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Breathe(float amount);

  double elapsed = 0;
  bool breathing = true;
  bool applied = false;                  // this has placed the figure
  engine::Vec3 basePosition, baseScale;  // where the figure stands when it does not breathe
  engine::Vec3 setPosition, setScale;    // what this last set
};

}  // namespace game
