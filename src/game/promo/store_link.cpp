#include "game/promo/store_link.h"

#include "game/promo/feed_parser.h"

namespace game::promo {

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string BuildStoreLink(StorePlatform platform, std::string_view package,
                           std::string_view current) {
  switch (platform) {
    case StorePlatform::Android:
      if (!IsAndroidPackage(package)) return {};
      return std::string(kAndroidStorePrefix) + PercentEncode(package);
    case StorePlatform::IPhone:
      // Why: the id is glued straight onto the path, so anything but digits could change
      // which page (or which app) the link opens.
      if (!IsStoreId(package)) return {};
      return std::string(kIPhoneStorePrefix) + std::string(package);
    case StorePlatform::Other:
      break;
  }
  return std::string(current);
}

std::string PictureUrl(std::string_view folderLink, std::string_view feedLine) {
  return std::string(folderLink) + PercentEncode(feedLine);
}

}  // namespace game::promo
