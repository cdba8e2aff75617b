#include "backend/sdl/font_fallback.h"

#include <algorithm>

#include "backend/sdl/unicode_text.h"
#include "engine/utf8.h"

namespace backend {
namespace {

struct Char {
  char32_t cp = 0;
  std::string_view bytes;
  CharClass cls;
  bool shared = false;  // a character every script shares (before its script was resolved)
  int font = -1;
  int level = 0;
};

// Characters every script shares take the script of the letter before them, or at the start
// the first one after them.
void ResolveScripts(std::vector<Char>& chars) {
  uint32_t last = 0;
  for (Char& c : chars) {
    if (c.cls.script) last = c.cls.script;
    else c.cls.script = last;
  }
  uint32_t next = 0;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    if (it->cls.script) next = it->cls.script;
    else it->cls.script = next;
  }
}

// The first font that has the character; for a character every script shares, the font of the
// character before it when that one has it too. -1: no font has it.
void ChooseFonts(std::vector<Char>& chars, int fontCount, const GlyphTest& has) {
  for (size_t i = 0; i < chars.size(); ++i) {
    Char& c = chars[i];
    if (c.cls.ignorable) continue;
    const int before = i > 0 ? chars[i - 1].font : -1;
    if (c.shared && before >= 0 && has(before, c.cp)) {
      c.font = before;
      continue;
    }
    for (int f = 0; f < fontCount && c.font < 0; ++f)
      if (has(f, c.cp)) c.font = f;
    if (c.font < 0) c.font = 0;  // the label font's missing-glyph box
  }
  // Joiners and variation selectors go with their neighbours (the one before, else after).
  int last = -1;
  for (Char& c : chars) {
    if (c.cls.ignorable) c.font = last;
    else last = c.font;
  }
  int next = -1;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    if (it->font < 0) it->font = next;
    else next = it->font;
  }
}

// Reverses every stretch of runs at or above each odd level, from the highest level down, so
// runs come out in the order they show (the bidirectional algorithm's last step).
void ReorderRuns(std::vector<FontRun>& runs, const std::vector<int>& levels) {
  int highest = 0, lowestOdd = 1000;
  for (int l : levels) {
    highest = std::max(highest, l);
    if (l % 2) lowestOdd = std::min(lowestOdd, l);
  }
  std::vector<size_t> order(runs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t i = 0; i < order.size();) {
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < order.size() && levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
      i = j;
    }
  }
  std::vector<FontRun> shown;
  for (size_t i : order) shown.push_back(std::move(runs[i]));
  runs = std::move(shown);
}

}  // namespace

bool IsPlainAscii(std::string_view text) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) return false;
  }
  return true;
}

std::vector<FontRun> SplitIntoRuns(std::string_view text, int fontCount, const GlyphTest& has) {
  std::vector<Char> chars;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    Char c;
    if (!engine::utf8::Decode(text, i, c.cp)) continue;
    c.bytes = text.substr(start, i - start);
    c.cls = ClassifyCharacter(c.cp);
    c.shared = c.cls.script == 0;
    chars.push_back(c);
  }
  std::u32string line;
  for (const Char& c : chars) line += c.cp;
  const std::vector<int> levels = BidiLevels(line);
  for (size_t i = 0; i < chars.size(); ++i) chars[i].level = levels[i];
  ResolveScripts(chars);
  ChooseFonts(chars, fontCount, has);

  std::vector<FontRun> runs;
  std::vector<int> runLevels;
  const Char* prev = nullptr;
  for (const Char& c : chars) {
    if (c.font < 0) continue;  // only joiners and selectors, with nothing to join
    if (!prev || prev->font != c.font || prev->cls.script != c.cls.script || prev->level != c.level) {
      const std::string script = ScriptName(c.cls.script);
      runs.push_back({c.font, "", script.empty() ? "Zyyy" : script, c.level % 2 == 1});
      runLevels.push_back(c.level);
    }
    runs.back().text.append(c.bytes);
    prev = &c;
  }
  ReorderRuns(runs, runLevels);
  return runs;
}

}  // namespace backend
