/*
 * Checks the store link built for each platform and the picture address built from a feed line,
 * including what happens to identifiers and characters that do not fit.
 */
#include "game/promo/store_link.h"

#include <gtest/gtest.h>

#include <string>

namespace game::promo {
namespace {

TEST(BuildStoreLink, PerPlatform) {
  struct Case {
    StorePlatform platform;
    std::string package;
    std::string want;
  };
  const Case cases[] = {
      {StorePlatform::Android, "com.studio.racer", "https://play.google.com/store/apps/details?id=com.studio.racer"},
      {StorePlatform::Android, "com.my_game.app", "https://play.google.com/store/apps/details?id=com.my_game.app"},
      {StorePlatform::IPhone, "1234567890", "itms-apps://apps.apple.com/app/id1234567890"},
      // Identifiers that are not valid for the platform open nothing.
      {StorePlatform::Android, "com.a&id=evil.b", ""},
      {StorePlatform::Android, "1234567890", ""},
      {StorePlatform::IPhone, "com.studio.racer", ""},
      {StorePlatform::IPhone, "123/../456", ""},
      {StorePlatform::IPhone, "", ""},
      // Elsewhere the link stays what it was.
      {StorePlatform::Other, "com.studio.racer", "previous"},
  };
  // Every case passes the same earlier link, so an empty result for a refused identifier differs
  // from the unchanged link of other platforms.
  for (const auto& c : cases) EXPECT_EQ(BuildStoreLink(c.platform, c.package, "previous"), c.want) << c.package;
}

TEST(PictureUrl, FolderThenTheWholeLine) {
  EXPECT_EQ(PictureUrl("https://promo.example/games/", "com.a.one_2"), "https://promo.example/games/com.a.one_2");
  // Unescaped, the question mark would start a query and cut the file name short.
  EXPECT_EQ(PictureUrl("http://h/g/", "a b?_1"), "http://h/g/a%20b%3F_1");
}

}  // namespace
}  // namespace game::promo
