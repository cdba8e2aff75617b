/*
 * Encodes outside text byte by byte and assembles URLs from the pieces, leaving only the
 * separators added here unescaped. UrlScheme goes the other way and reads the scheme off the
 * front.
 */
#include "platform/url_query.h"

namespace platform {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text, bool spaceAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      // High four bits first, then low: byte 0x2F becomes "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string BuildQueryUrl(std::string_view base, const std::vector<std::pair<std::string, std::string>>& query,
                          bool spaceAsPlus) {
  std::string url(base);
  // A base that already holds "?" takes "&" from the first pair on; an empty query returns base
  // unchanged.
  bool first = url.find('?') == std::string::npos;
  for (const auto& [key, value] : query) {
    url += first ? '?' : '&';
    first = false;
    url += PercentEncode(key, spaceAsPlus);
    url += '=';
    url += PercentEncode(value, spaceAsPlus);
  }
  return url;
}

std::string FileUrl(std::string_view absolutePath) {
  std::string url = "file://";
  size_t start = 0;
  while (start <= absolutePath.size()) {
    size_t slash = absolutePath.find('/', start);
    if (slash == std::string_view::npos) slash = absolutePath.size();
    url += PercentEncode(absolutePath.substr(start, slash - start));
    if (slash < absolutePath.size()) url += '/';
    start = slash + 1;
  }
  return url;
}

std::string UrlScheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    // Digits, "+", "-" and "." count only after the first letter, so "1a:x" has no scheme. A slash
    // before the colon also gives none, as in "/a:b".
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return scheme;
}

}  // namespace platform
