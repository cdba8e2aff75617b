#pragma once
// A container of thumbnail buttons that shows the match's dress pictures: each time it is
// shown, the image on the first child of its child i takes the sprite of dress i. Only the
// Dresses type does anything.
#include "engine/component.h"

namespace game {

// Item kinds a thumbnail container can stand for.
enum class Type : int {
  Dresses = 0,
  Hair = 1,
  Bags = 2,
  Necklaces = 3,
  Bracelets = 4,
  Shoes = 5,
  Headbands = 6,
};

class AssignSprites : public engine::Component {
  ENGINE_COMPONENT(AssignSprites)
 public:
  Type selectType = Type::Dresses;

  // Copies the dress sprites onto the thumbnails (Dresses only).
  void OnEnable() override;
  void Reflect(engine::FieldVisitor& v) override { v.Enum("selectType", selectType); }
};

}  // namespace game
