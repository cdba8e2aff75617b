#pragma once
// Links built from a promoted game's identifier: its app-store page and its picture URL.
// Identifiers come from the network, so every part is checked and percent-encoded.
#include <string>
#include <string_view>

namespace game::promo {

// Where the game runs, as far as store links care.
enum class StorePlatform { Android, IPhone, Other };

constexpr std::string_view kAndroidStorePrefix = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kIPhoneStorePrefix = "itms-apps://apps.apple.com/app/id";

// The store page of `package` on `where`. Android: the store's https details page with
// id=<package>; iPhone: the store's itms-apps deep link "/app/id<package>". An identifier not
// valid for `where` gives "" (nothing to open). Other platforms return `current`.
std::string BuildStoreLink(StorePlatform where, std::string_view package, std::string_view current);

// The picture of a feed line: `folderLink` immediately followed by the encoded line.
std::string PictureUrl(std::string_view folderLink, std::string_view feedLine);

}  // namespace game::promo
