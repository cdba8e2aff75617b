#pragma once
// Fades the pictures of its object's children (the hats and headbands) while the main camera
// zooms in on the face, so that making up sees the brows, lashes and eyes (in the face framing
// they are gone, no ghost of them left); they come back as the camera zooms out to the whole
// figure.
#include "engine/component.h"

namespace game {

class CloseUpFade : public engine::Component {
  ENGINE_COMPONENT(CloseUpFade)
 public:
  float wideSize = 5;    // the camera's orthographic size framing the whole figure
  float closeSize = 2;   // ... framing the face
  float closeAlpha = 0;  // how much of the pictures shows in the face framing

  void LateUpdate() override;  // after the camera has moved this frame
  void Reflect(engine::FieldVisitor& v) override { v.Float("closeAlpha", closeAlpha); }
};

}  // namespace game
