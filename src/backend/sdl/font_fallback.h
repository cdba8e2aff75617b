#pragma once
// How a label's text is cut into runs that each draw with one font, in one script and one
// direction: the label's own font where it has the glyph, else the first fallback font that
// has it, the script and direction from the Unicode data (unicode_text.h), and the runs set
// in the order they show. A character no font has stays with the label's font, which draws
// its "missing glyph" box, so it never vanishes. Pure code over a glyph test, so the text
// cache and its tests share it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// A stretch of UTF-8 text drawn with one font (0 is the label's own, 1.. the fallbacks),
// shaped as `script` (an ISO 15924 tag such as "Latn" or "Deva"; "Zyyy" when the stretch has
// only characters every script shares) in the direction given.
struct FontRun {
  int font = 0;
  std::string text;
  std::string script = "Zyyy";
  bool rightToLeft = false;
  friend bool operator==(const FontRun& a, const FontRun& b) = default;
};

// Whether font `font` (0 .. fontCount-1) has a glyph for `codePoint`.
using GlyphTest = std::function<bool(int font, char32_t codePoint)>;

// Splits one line of `text` into runs, left to right as they show. Each character goes to the
// first font that has it; spaces, digits, punctuation and combining marks stay with the font
// and script of the letter before them where they can (the first letter after them at the
// start), and joiners and variation selectors always do. Right-to-left stretches (Arabic,
// Hebrew, ...) come out in their reading order reversed, as the bidirectional algorithm places
// them in a left-to-right line. Broken UTF-8 bytes are dropped.
std::vector<FontRun> SplitIntoRuns(std::string_view text, int fontCount, const GlyphTest& has);

// True when every character of `text` is plain printable ASCII (the common, fast case).
bool IsPlainAscii(std::string_view text);

}  // namespace backend
