#pragma once
// UI graphics: Image (a sprite or a plain colour rectangle, optionally sliced) and Text.
// raycastTarget graphics receive pointer presses and block what is behind them.
#include <string>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/render/sprite.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  bool maskable = true;  // clipped by the scroll views around it, when drawn and when pressed
};

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
  DrawRole Role() const override { return DrawRole::Image; }
  Sprite sprite;
  float sliceBorder = 0;       // 9-slice corner size in source pixels; 0 = plain stretch
  bool preserveAspect = false;
  float fillAmount = 1;        // horizontal fill (progress bars)
  void Reflect(FieldVisitor& v) override { v.String("sprite", sprite.image); }
};

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter, UpperRight, MiddleRight };

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  DrawRole Role() const override { return DrawRole::Text; }
  Text() { raycastTarget = false; color = {0.25f, 0.15f, 0.3f, 1}; }
  std::string text;
  int fontSize = 28;
  bool bold = false;
  bool richText = true;        // <b> and <color=#rrggbb> tags; names of players are escaped
  TextAnchor alignment = TextAnchor::MiddleCenter;
  void Reflect(FieldVisitor& v) override { v.String("text", text); }
};

// Escapes rich-text markup so player-typed text is shown literally.
std::string EscapeRichText(const std::string& s);

}  // namespace engine
