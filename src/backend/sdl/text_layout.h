#pragma once
// Rich text for labels: parsing of <b>..</b> and <color=#rrggbb>..</color> into styled runs,
// and greedy word wrapping of those runs into lines. Pure code over a measuring function, so
// the renderer's text and its tests share one layout.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"

namespace backend {

struct TextStyle {
  bool bold = false;
  std::optional<engine::Color> color;  // unset: the label's own colour
  friend bool operator==(const TextStyle& a, const TextStyle& b) {
    return a.bold == b.bold && a.color.has_value() == b.color.has_value() && (!a.color || *a.color == *b.color);
  }
};

struct TextRun {
  std::string text;
  TextStyle style;
};

// Splits `text` at its tags. Unknown or malformed tags stay as literal text; unclosed tags
// run to the end. `bold` is the label's own weight (tags can only add to it).
std::vector<TextRun> ParseRichText(std::string_view text, bool bold);

// One styled piece of a laid-out line, `x` pixels from the line's start.
struct TextSegment {
  std::string text;
  TextStyle style;
  int x = 0;
  int width = 0;
};

struct TextLine {
  std::vector<TextSegment> segments;
  int width = 0;
  bool breaksWord = false;  // holds part of a word too long for any line, broken between characters
};

// Width in pixels of `text` drawn in the given weight.
using MeasureText = std::function<int(std::string_view text, bool bold)>;

// Wraps runs into lines no wider than maxWidth (a word longer than a line is broken between
// characters); "\n" always starts a new line. maxWidth <= 0 means no wrapping.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, int maxWidth, const MeasureText& measure);

// What of a line shows in a box `boxWidth` wide that holds the line's start (or, with showEnd,
// its end). A line that fits comes back as it is; otherwise the segments are cut to the
// characters that show (one cut by the box's edge included), placed from the box's left edge,
// and the line is boxWidth wide.
TextLine CutLine(const TextLine& line, int boxWidth, bool showEnd, const MeasureText& measure);

}  // namespace backend
