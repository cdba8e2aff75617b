#pragma once
// World sprites. A SpriteRenderer draws its sprite centred on its object, sized by the
// sprite's world size times the object's scale; lower sortingOrder draws first. A SpriteMask
// adds its sprite's shape to a mask layer; renderers with maskInteraction VisibleInside show
// only where that layer has shape (VisibleOutside: only where it has none).
#include "engine/backend.h"
#include "engine/component.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  DrawRole Role() const override { return DrawRole::Sprite; }
  Sprite sprite;         // drawn centred on the object
  Color color;           // multiplies the picture; alpha 0 hides it but keeps it in the tree
  bool flipX = false;    // mirrored left to right
  int sortingOrder = 0;  // lower draws first (behind)
  MaskMode maskInteraction = MaskMode::None;
  int maskLayer = 0;  // the SpriteMask layer that maskInteraction reads
  void Reflect(FieldVisitor& v) override {
    v.String("sprite", sprite.image);
    v.Int("sortingOrder", sortingOrder);
    v.Float("alpha", color.a);
  }
};

class SpriteMask : public Component {
  ENGINE_COMPONENT(SpriteMask)
 public:
  DrawRole Role() const override { return DrawRole::Mask; }
  Sprite sprite;      // its shape (the picture's alpha) is what it adds to the layer
  int maskLayer = 0;  // which layer of shape it adds to
};

}  // namespace engine
