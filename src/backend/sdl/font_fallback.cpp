#include "backend/sdl/font_fallback.h"

#include "engine/utf8.h"

namespace backend {

bool IsPlainAscii(std::string_view text) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) return false;
  }
  return true;
}

std::vector<FontRun> SplitByFont(std::string_view text, int fontCount, const GlyphTest& has) {
  std::vector<FontRun> runs;
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    char32_t cp = 0;
    if (!engine::utf8::Decode(text, i, cp)) continue;
    int font = -1;
    for (int f = 0; f < fontCount && font < 0; ++f)
      if (has(f, cp)) font = f;
    if (font < 0) continue;  // no font draws it: better nothing than a box
    if (runs.empty() || runs.back().font != font) runs.push_back({font, ""});
    runs.back().text.append(text.substr(start, i - start));
  }
  return runs;
}

}  // namespace backend
