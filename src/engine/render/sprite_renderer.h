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
  Sprite sprite;
  Color color;
  bool flipX = false;
  int sortingOrder = 0;
  MaskMode maskInteraction = MaskMode::None;
  int maskLayer = 0;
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
  Sprite sprite;
  int maskLayer = 0;
};

}  // namespace engine
