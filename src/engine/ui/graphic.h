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
  Color color;  // multiplies the picture (Image) or is the text colour (Text)
  // Takes presses and hides what is behind from them; labels are false by default, so they
  // never swallow a tap meant for their button.
  bool raycastTarget = true;
  bool maskable = true;  // clipped by the scroll views around it, when drawn and when pressed
};

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
  DrawRole Role() const override { return DrawRole::Image; }
  Sprite sprite;
  // 9-slice corner size in design pixels (the picture's pixels for one of 100 pixels per
  // unit; twice as many for one of 200); 0 = plain stretch.
  float sliceBorder = 0;
  bool preserveAspect = false;
  float fillAmount = 1;  // horizontal fill (progress bars)
  void Reflect(FieldVisitor& v) override { v.String("sprite", sprite.image); }
};

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter, UpperRight, MiddleRight };

// What a label does with text wider than its rectangle.
enum class TextOverflow {
  Wrap,              // breaks into lines at spaces (a word longer than a line between characters)
  OneLineShowStart,  // stays one line, cut at the rectangle's edges, showing its start
  OneLineShowEnd,    // the same, showing its end (where an input field's caret is)
};

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  DrawRole Role() const override { return DrawRole::Text; }
  Text() {
    raycastTarget = false;
    color = {0.25f, 0.15f, 0.3f, 1};
  }
  std::string text;   // UTF-8; lines wrap to the rectangle's width
  int fontSize = 28;  // design pixels
  bool bold = false;
  bool richText = true;                             // <b> and <color=#rrggbb> tags; names of players are escaped
  TextAnchor alignment = TextAnchor::MiddleCenter;  // where the lines sit in the rectangle
  TextOverflow overflow = TextOverflow::Wrap;
  // Best fit: above 0, drawn at the largest size from fontSize down to this one at which the
  // text fits the rectangle (no word broken, no more lines than it holds); at this size when none does.
  int minFontSize = 0;
  void Reflect(FieldVisitor& v) override { v.String("text", text); }
};

// Escapes rich-text markup so player-typed text is shown literally.
std::string EscapeRichText(const std::string& s);

}  // namespace engine
