#pragma once
// The Unicode facts that text runs need: each character's script and whether it draws at all
// (HarfBuzz's character data), and the left-to-right or right-to-left order of a line
// (FriBidi's bidirectional algorithm). Builds without those libraries (the web) treat every
// character as shared by all scripts and every line as left to right.
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

struct CharClass {
  // The ISO 15924 tag of the character's script packed in four bytes ('D' 'e' 'v' 'a'), or 0
  // for characters every script shares (spaces, digits, punctuation, combining marks).
  uint32_t script = 0;
  // True for characters drawn by no glyph of their own: joiners, variation selectors, format
  // and control characters. They shape with their neighbours and never show as a box.
  bool ignorable = false;
};

CharClass ClassifyCharacter(char32_t cp);

// The bidirectional embedding level of each character of a line laid out left to right:
// even levels read left to right, odd ones right to left.
std::vector<int> BidiLevels(const std::u32string& line);

// "Deva" for a packed tag; "" for 0.
std::string ScriptName(uint32_t script);

}  // namespace backend
