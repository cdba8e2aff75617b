/*
 * Turns a label's tagged text into styled runs, wraps those runs into positioned lines, and cuts a
 * finished line down to what shows in a narrow box. Parsing comes first, wrapping takes the runs
 * it gives, and cutting works on one wrapped line. Widths come from the caller's measuring
 * function in whole pixels, and nothing is kept between calls. Text stays UTF-8 throughout, so the
 * steps that cut inside a word move over continuation bytes to keep characters whole.
 */
#include "backend/sdl/text_layout.h"

#include <cctype>

#include "engine/utf8.h"

namespace backend {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" -> colour.
std::optional<engine::Color> ParseHexColor(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 255, 128, 0, 255. Both
  // accepted lengths are odd, which keeps s[i + 1] in range below.
  float v[4] = {255, 255, 255, 255};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[k] = static_cast<float>(hi * 16 + lo);
  }
  return engine::Color::FromBytes(v[0], v[1], v[2], v[3]);
}

// A word is a run of non-space characters, possibly in several styles ("he<b>llo</b>").
struct Piece {
  std::string text;
  TextStyle style;
};
struct Word {
  std::vector<Piece> pieces;
  std::vector<Piece> spaceBefore;  // the spaces between the previous word and this one
  bool newlineBefore = false;
};

// Spaces belong to the word after them, so LayoutText can drop them when that word wraps. A word
// may have no pieces: "a " gives "a" and then a word of spaces only, and "a\n\nb" gives "a", an
// empty word and "b", the last two marked newlineBefore.
std::vector<Word> SplitWords(const std::vector<TextRun>& runs) {
  std::vector<Word> words(1);
  bool inWord = false;
  for (const TextRun& run : runs) {
    for (char c : run.text) {
      if (c == '\n') {
        words.emplace_back();
        words.back().newlineBefore = true;
        inWord = false;
        continue;
      }
      bool space = c == ' ' || c == '\t';
      if (space && inWord) {
        words.emplace_back();
        inWord = false;
      }
      Word& cur = words.back();
      std::vector<Piece>& target = space ? cur.spaceBefore : cur.pieces;
      // A style change inside a word adds a piece, not a word, so a tag alone gives no place to
      // wrap.
      if (target.empty() || !(target.back().style == run.style)) target.push_back({"", run.style});
      target.back().text += space ? ' ' : c;
      if (!space) inWord = true;
    }
  }
  return words;
}

// Measures each piece by itself, as LayoutText does again when it appends them, so the fit test
// and the placed width agree.
int Width(const std::vector<Piece>& pieces, const MeasureText& measure) {
  int w = 0;
  for (const Piece& p : pieces) w += measure(p.text, p.style.bold);
  return w;
}

void Append(TextLine& line, const Piece& piece, int width) {
  if (piece.text.empty()) return;
  if (!line.segments.empty() && line.segments.back().style == piece.style) {
    line.segments.back().text += piece.text;
    line.segments.back().width += width;
  } else {
    // The segment starts where the line has ended so far, so its x must be read before line.width
    // grows below.
    line.segments.push_back({piece.text, piece.style, line.width, width});
  }
  line.width += width;
}

// Breaks a word that cannot fit on any line between characters.
std::vector<std::vector<Piece>> BreakWord(const std::vector<Piece>& pieces, int maxWidth, const MeasureText& measure) {
  std::vector<std::vector<Piece>> parts(1);
  int width = 0;
  for (const Piece& p : pieces) {
    size_t i = 0;
    while (i < p.text.size()) {
      size_t j = i + 1;
      while (j < p.text.size() && engine::utf8::IsContinuation(p.text[j])) ++j;
      std::string ch = p.text.substr(i, j - i);
      int cw = measure(ch, p.style.bold);
      // Testing width > 0 gives a character wider than maxWidth a part of its own instead of
      // leaving an empty part before it. With 10-pixel characters and maxWidth 25, "abcde" breaks
      // into "ab", "cd" and "e".
      if (width > 0 && width + cw > maxWidth) {
        parts.emplace_back();
        width = 0;
      }
      auto& part = parts.back();
      if (part.empty() || !(part.back().style == p.style)) part.push_back({"", p.style});
      part.back().text += ch;
      width += cw;
      i = j;
    }
  }
  return parts;
}

// Offsets where the characters of `text` start, and its end.
std::vector<size_t> CharacterStarts(const std::string& text) {
  // "né" is three bytes and gives 0, 1, 3: one entry more than there are characters, so entry k is
  // also where the first k characters end.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if (!engine::utf8::IsContinuation(text[i])) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// The shortest end (fromEnd) or start of `text` at least `need` pixels wide; the whole text
// when even that is narrower.
std::string ShortestPartReaching(const std::string& text, int need, bool fromEnd, bool bold,
                                 const MeasureText& measure) {
  const std::vector<size_t> starts = CharacterStarts(text);
  auto part = [&](size_t k) { return fromEnd ? text.substr(starts[k]) : text.substr(0, starts[k]); };
  // Why: widths grow with the characters kept, so a binary search over the character count
  // finds the cut in a few measures even in a name thousands of characters long.
  size_t fewest = 0, most = starts.size() - 1;  // characters kept
  // `most` is a count known to reach `need`, or the whole text. For the end of "abcdef" at 10
  // pixels a character and need 25, mid goes 3, 1, 2 and the search stops at three characters,
  // "def".
  while (fewest < most) {
    const size_t mid = (fewest + most) / 2;
    const size_t k = fromEnd ? starts.size() - 1 - mid : mid;
    if (measure(part(k), bold) >= need) most = mid;
    else fewest = mid + 1;
  }
  return part(fromEnd ? starts.size() - 1 - fewest : fewest);
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool bold) {
  std::vector<TextRun> runs;
  int boldDepth = 0;
  std::vector<engine::Color> colors;
  auto style = [&] {
    TextStyle s;
    s.bold = bold || boldDepth > 0;
    // The innermost open colour wins; closing it brings back the one around it.
    if (!colors.empty()) s.color = colors.back();
    return s;
  };
  auto emit = [&](std::string_view part) {
    if (part.empty()) return;
    TextStyle s = style();
    if (!runs.empty() && runs.back().style == s) {
      runs.back().text += part;
    } else {
      runs.push_back({std::string(part), s});
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      emit(text.substr(i));
      break;
    }
    emit(text.substr(i, open - i));
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      emit(text.substr(open));
      break;
    }
    // The tag runs to the first '>', so a stray '<' can take in a real tag: in "a < <b>b" it reads
    // " <b", which is unknown, and the rescan after that '<' then finds <b>.
    std::string_view tag = text.substr(open + 1, close - open - 1);
    bool known = true;
    if (tag == "b") {
      ++boldDepth;
    } else if (tag == "/b") {
      if (boldDepth > 0) --boldDepth;
      else known = false;
    } else if (tag.starts_with("color=")) {
      auto c = ParseHexColor(tag.substr(6));
      if (c) colors.push_back(*c);
      else known = false;
    } else if (tag == "/color") {
      if (!colors.empty()) colors.pop_back();
      else known = false;
    } else {
      known = false;
    }
    if (known) {
      i = close + 1;
    } else {
      emit("<");  // literal text; resume scanning right after the '<'
      i = open + 1;
    }
  }
  return runs;
}

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, int maxWidth, const MeasureText& measure) {
  // One line exists from the start, so empty text still gives a line.
  std::vector<TextLine> lines(1);
  for (const Word& word : SplitWords(runs)) {
    if (word.newlineBefore) lines.emplace_back();
    TextLine* line = &lines.back();
    int spaceW = Width(word.spaceBefore, measure);
    int wordW = Width(word.pieces, measure);
    if (word.pieces.empty()) {
      // Trailing spaces: kept (they matter for left-aligned input fields), never wrapped.
      for (const Piece& p : word.spaceBefore) Append(*line, p, measure(p.text, p.style.bold));
      continue;
    }
    bool fits = maxWidth <= 0 || line->width + spaceW + wordW <= maxWidth;
    // A word that wraps leaves its spaces behind, and a line that is still empty is not wrapped,
    // as that would put a blank line above the word. With 10-pixel characters and maxWidth 50, "hi
    // yo there" gives "hi yo" (20 + 10 + 20) and "there".
    if (!fits && !line->segments.empty()) {
      lines.emplace_back();
      // Adding a line may move the others in memory, so the pointer is taken again.
      line = &lines.back();
    } else {
      for (const Piece& p : word.spaceBefore) Append(*line, p, measure(p.text, p.style.bold));
    }
    if (maxWidth > 0 && line->width + wordW > maxWidth) {
      auto parts = BreakWord(word.pieces, maxWidth, measure);
      for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
          lines.emplace_back();
          line = &lines.back();
        }
        line->breaksWord |= wordW > maxWidth;
        for (const Piece& p : parts[k]) Append(*line, p, measure(p.text, p.style.bold));
      }
      continue;
    }
    for (const Piece& p : word.pieces) Append(*line, p, measure(p.text, p.style.bold));
  }
  return lines;
}

TextLine CutLine(const TextLine& line, int boxWidth, bool showEnd, const MeasureText& measure) {
  if (boxWidth <= 0 || line.width <= boxWidth) return line;
  const int left = showEnd ? line.width - boxWidth : 0, right = left + boxWidth;
  TextLine out;
  out.width = boxWidth;
  out.breaksWord = line.breaksWord;
  for (const TextSegment& seg : line.segments) {
    if (seg.x + seg.width <= left || seg.x >= right) continue;
    TextSegment kept = seg;
    if (kept.x < left) {
      // The kept end may start left of the box, so its first character shows in part. With
      // "abcdefgh" at 10 pixels a character and the span 45 to 80, 35 pixels are needed, "efgh" is
      // kept at x 40, and it ends up at -5 from the box's edge.
      kept.text = ShortestPartReaching(kept.text, seg.x + seg.width - left, true, seg.style.bold, measure);
      kept.width = measure(kept.text, seg.style.bold);
      kept.x = seg.x + seg.width - kept.width;
    }
    if (kept.x + kept.width > right) {
      kept.text = ShortestPartReaching(kept.text, right - kept.x, false, seg.style.bold, measure);
      kept.width = measure(kept.text, seg.style.bold);
    }
    kept.x -= left;
    out.segments.push_back(std::move(kept));
  }
  return out;
}

}  // namespace backend
