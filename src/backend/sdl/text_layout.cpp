#include "backend/sdl/text_layout.h"

#include <cctype>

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
  float v[4] = {255, 255, 255, 255};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[k] = static_cast<float>(hi * 16 + lo);
  }
  return engine::Color::FromBytes(v[0], v[1], v[2], v[3]);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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
      if (target.empty() || !(target.back().style == run.style)) target.push_back({"", run.style});
      target.back().text += space ? ' ' : c;
      if (!space) inWord = true;
    }
  }
  return words;
}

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
      while (j < p.text.size() && IsContinuationByte(p.text[j])) ++j;
      std::string ch = p.text.substr(i, j - i);
      int cw = measure(ch, p.style.bold);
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

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool bold) {
  std::vector<TextRun> runs;
  int boldDepth = 0;
  std::vector<engine::Color> colors;
  auto style = [&] {
    TextStyle s;
    s.bold = bold || boldDepth > 0;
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
    if (!fits && !line->segments.empty()) {
      lines.emplace_back();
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
        for (const Piece& p : parts[k]) Append(*line, p, measure(p.text, p.style.bold));
      }
      continue;
    }
    for (const Piece& p : word.pieces) Append(*line, p, measure(p.text, p.style.bold));
  }
  return lines;
}

}  // namespace backend
