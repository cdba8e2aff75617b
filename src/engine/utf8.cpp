/*
 * Reads and writes UTF-8 by hand; counting and cutting only look for bytes that start a character,
 * while Decode checks the whole sequence.
 */
#include "engine/utf8.h"

namespace engine::utf8 {

bool Decode(std::string_view s, size_t& i, char32_t& cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the first byte give the length: 0xC3 (110xxxxx) means 2, and a stray 0x80
  // fits no case and gives 0.
  const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return false;
  }
  // The mask drops the length bits: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t value = len == 1 ? c : c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if (!IsContinuation(s[i + k])) {
      ++i;
      return false;
    }
    value = (value << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  // Smallest value per length: 0xC0 0x80 yields 0, below 0x80, so it is refused.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kMin[len] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++i;
    return false;
  }
  cp = value;
  i += len;
  return true;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t Length(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string_view Prefix(std::string_view s, size_t chars) {
  size_t n = 0, i = 0;
  for (; i < s.size(); ++i) {
    if (!IsContinuation(s[i])) {
      // Stops at the next character's first byte, so the last wanted character keeps its
      // continuation bytes.
      if (n == chars) break;
      ++n;
    }
  }
  return s.substr(0, i);
}

size_t CharacterStart(std::string_view s, size_t pos) {
  if (pos >= s.size()) return pos;
  while (pos > 0 && IsContinuation(s[pos])) --pos;
  return pos;
}

}  // namespace engine::utf8
