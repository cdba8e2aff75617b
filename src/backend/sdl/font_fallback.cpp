#include "backend/sdl/font_fallback.h"

namespace backend {
namespace {
// Decodes the UTF-8 sequence at s[i] and advances i; false (one byte consumed) when broken,
// overlong, a surrogate or out of range.
bool Next(std::string_view s, size_t& i, char32_t& cp, size_t& len) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return false;
  }
  cp = len == 1 ? c : c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += len;
  return true;
}
}  // namespace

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
    size_t len = 0;
    if (!Next(text, i, cp, len)) continue;
    int font = -1;
    for (int f = 0; f < fontCount && font < 0; ++f)
      if (has(f, cp)) font = f;
    if (font < 0) continue;  // no font draws it: better nothing than a box
    if (runs.empty() || runs.back().font != font) runs.push_back({font, ""});
    runs.back().text.append(text.substr(start, len));
  }
  return runs;
}

}  // namespace backend
