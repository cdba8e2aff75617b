#pragma once
// A one-line text input. A tap focuses it; typed text is appended, Backspace removes the
// last character (a whole UTF-8 sequence). The text is shown through textComponent with a
// caret while focused, or the placeholder when empty. A focused field that something covers
// (a dialog, its backdrop, a panel) or that goes inactive loses its focus: it takes no typing
// and shows no caret until the player taps it again. A full-screen cover (an ad) keeps the
// focus: it holds the keys back itself and gives them back when it goes.
// The text and the placeholder stay on one line cut at their box: a text wider than it shows
// its end (the caret) while focused and its start otherwise.
#include <string>

#include "engine/component.h"
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"

namespace engine {

class InputField final : public Component {
  ENGINE_COMPONENT(InputField)
 public:
  std::string text;                          // what was typed (set it with SetText to keep the limit)
  int characterLimit = 0;                    // 0 = no limit (counted in UTF-8 characters)
  Ref<Text> textComponent;                   // the label that shows the text
  Ref<Text> placeholder;                     // shown instead while the text is empty
  Event<const std::string&> onValueChanged;  // after every change, with the new text
  bool focused = false;                      // takes the keyboard (a tap elsewhere or a cover ends it)
  void Reflect(FieldVisitor& v) override {
    v.String("text", text);
    v.Reference("textComponent", textComponent);
    v.Reference("placeholder", placeholder);
  }
  void SetText(const std::string& value);  // replaces the text (limit applied)
  void Type(const std::string& utf8);      // appends typed text
  void Backspace();                        // removes the last character
  void LateUpdate() override;              // keeps the shown text in step; a covered field lets go
  void OnDisable() override { focused = false; }
};

}  // namespace engine
