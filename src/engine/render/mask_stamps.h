#pragma once
// One mask shape stamped at many points: the pieces of a painted stroke. Each stamp adds the
// shape to its layer as a SpriteMask on a child of this object placed there would (centred on
// the point, sized by the object's scale), but a stamp is only a position in a list: the frame
// walks no object per stamp, the draw list carries one entry for all of them (DrawList::
// strokes) and a renderer adds to its mask only the stamps that are new since its last frame.
// The stamps move with the object; when it or the camera moves, their screen places are worked
// out again (a stroke's pieces exist during one drag, while both stay put).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/component.h"
#include "engine/render/sprite.h"

namespace engine {

class Camera;

class MaskStamps : public Component {
  ENGINE_COMPONENT(MaskStamps)
 public:
  MaskStamps() = default;
  MaskStamps(const MaskStamps& other);  // a copy has the shape and the stamps, not their screen places
  DrawRole Role() const override { return DrawRole::Stamps; }

  Sprite sprite;             // the shape (its picture's alpha)
  int maskLayer = 0;         // the layer it adds to
  Vec3 pieceScale{1, 1, 1};  // each stamp's own scale, as a stamped object's local scale
  std::string pieceName;     // what dumps call each stamp, as if it were a child object

  // Adds a stamp whose centre is the world point `at`.
  void Stamp(Vec3 at);
  // Stamps now, the erased ones included until the end of the update phase.
  int Count() const { return static_cast<int>(locals.size()); }
  // Where stamp i is in the world.
  Vec3 WorldPosition(int i) const;
  // Removes every stamp there is now, at the end of the update phase (as Destroy removes
  // objects); stamps made after this call stay.
  void EraseAll();

  // This frame's entry for the draw list, its pieces placed on the screen by `cam`.
  MaskStroke DrawEntry(const Camera& cam);

 private:
  void ApplyErase();
  struct View {
    Vec3 camera, origin, scale;
    float ppu = 0;
    Vec2 shape;
    bool operator==(const View&) const = default;
  };
  std::vector<Vec3> locals;  // each stamp's position relative to this object
  int erasing = 0;           // stamps to remove at the end of the update phase
  // The pieces' screen rectangles as last placed, for `placedView`; shared with draw lists,
  // so a list keeps reading its pieces whatever the stamps do after.
  std::shared_ptr<std::vector<Rect>> placed;
  View placedView;
  uint64_t stroke = 0;      // this one's number among all stamped strokes
  uint64_t generation = 0;  // bumped when stamps go or all move
};

}  // namespace engine
