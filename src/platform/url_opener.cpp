/*
 * Decides which addresses may leave the program and prepares refused ones for the log.
 */
#include "platform/url_opener.h"

#include <cstdio>

#include "platform/url_query.h"

namespace platform {

bool UrlOpener::Allowed(std::string_view url, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (url.empty()) return refuse("empty address");
  if (url.size() > 8192) return refuse("address too long");
  for (char ch : url) {
    // char may be signed; without the cast, bytes from 0x80 up would be negative and count as
    // control characters.
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return refuse("blank or control character in address");
  }
  const std::string scheme = UrlScheme(url);
  if (scheme != "https" && scheme != "market" && scheme != "itms-apps") return refuse("scheme not allowed");
  // The extra one is the colon: "https:" has 6 characters, 5 + 1, and is refused.
  if (url.size() <= scheme.size() + 1) return refuse("nothing after the scheme");
  return true;
}

std::string UrlOpener::Printable(std::string_view url) {
  std::string out;
  // The cut counts input bytes; escapes can make the output longer, since one control byte becomes
  // four characters.
  for (char ch : url.substr(0, 300)) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  if (url.size() > 300) out += "...";
  return "'" + out + "'";
}

}  // namespace platform
