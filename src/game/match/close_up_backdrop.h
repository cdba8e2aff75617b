#pragma once
// Shows the stage's close-up picture (its object's SpriteRenderer) while the main camera is
// closer than the whole-figure framing. The picture is the part of the stage that the makeup
// close-up frames, drawn with pixels made for that framing, and lies over the stage exactly
// where that part is: in the whole-figure framing it is not drawn, and while the camera sees
// nothing but it, the stage under it (its parent's picture) is not drawn either.
#include "engine/component.h"

namespace game {

class CloseUpBackdrop : public engine::Component {
  ENGINE_COMPONENT(CloseUpBackdrop)
 public:
  float wideSize = 5;  // the camera's orthographic size framing the whole figure

  void LateUpdate() override;  // after the camera has moved this frame
};

}  // namespace game
