#pragma once
// Which font draws which character of a label: the label's own font where it has the glyph,
// else the first fallback font that has it. A character no font has is left out, so a label
// never shows the empty "missing glyph" box. Pure code over a glyph test, so the text cache and
// its tests share it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// A stretch of UTF-8 text drawn with one font: 0 is the label's own, 1.. the fallbacks.
struct FontRun {
  int font = 0;
  std::string text;
  friend bool operator==(const FontRun& a, const FontRun& b) { return a.font == b.font && a.text == b.text; }
};

// Whether font `font` (0 .. fontCount-1) has a glyph for `codePoint`.
using GlyphTest = std::function<bool(int font, char32_t codePoint)>;

// Splits `text` into runs of the first font that has each character. Characters no font has
// and broken UTF-8 bytes are dropped; neighbouring characters of one font share a run.
std::vector<FontRun> SplitByFont(std::string_view text, int fontCount, const GlyphTest& has);

// True when every character of `text` is plain printable ASCII (the common, fast case).
bool IsPlainAscii(std::string_view text);

}  // namespace backend
