#include "game/promo/store_link.h"

#include "game/promo/feed_parser.h"
#include "platform/url_query.h"

namespace game::promo {

std::string BuildStoreLink(StorePlatform where, std::string_view package, std::string_view current) {
  switch (where) {
    case StorePlatform::Android:
      if (!IsAndroidPackage(package)) return {};
      return std::string(kAndroidStorePrefix) + platform::PercentEncode(package);
    case StorePlatform::IPhone:
      // Why: the id is glued straight onto the path, so anything but digits could change
      // which page (or which app) the link opens.
      if (!IsStoreId(package)) return {};
      return std::string(kIPhoneStorePrefix) + std::string(package);
    case StorePlatform::Other: break;
  }
  return std::string(current);
}

std::string PictureUrl(std::string_view folderLink, std::string_view feedLine) {
  return std::string(folderLink) + platform::PercentEncode(feedLine);
}

}  // namespace game::promo
