/*
 * The two trimming helpers return views into the caller's buffer, which must outlive them;
 * Printable returns its own string.
 */
#include "game/promo/text_util.h"

namespace game::promo {
namespace {
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

std::string_view StripByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

std::string_view TrimAsciiSpace(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string Printable(std::string_view text, std::size_t maxChars) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  const std::size_t n = text.size() < maxChars ? text.size() : maxChars;
  out.reserve(n + 8);
  for (std::size_t i = 0; i < n; ++i) {
    // Where char is signed, bytes from 0x80 up are negative, and c >> 4 would index before kHex.
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, as \x5C, so input that literally spells \x0A can't pass for an
    // escaped line feed.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (text.size() > maxChars) out += "...";
  return out;
}

}  // namespace game::promo
