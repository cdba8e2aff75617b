// Fuzzes the promotion feed parser: whatever the body, every kept entry is a well-formed
// identifier (safe as a preference key and in a URL), packages are unique, the problem log
// stays bounded and printable, and the store links built from entries are clean.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "game/promo/feed_parser.h"
#include "game/promo/store_link.h"

namespace {
using namespace game::promo;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckParse(std::string_view body, PackageKind kind) {
  const FeedParse p = ParseFeed(body, kind);
  Check(p.entries.size() <= kMaxFeedGames);
  Check(p.problems.size() <= kMaxFeedProblemLines + 1);
  for (const auto& line : p.problems)
    for (char c : line) Check(c >= 0x20 && c < 0x7f);
  std::set<std::string> seen;
  const StorePlatform platform = kind == PackageKind::StoreId ? StorePlatform::IPhone : StorePlatform::Android;
  for (const auto& e : p.entries) {
    Check(IsValidPackage(e.package, kind));
    Check(seen.insert(e.package).second);
    Check(e.line.size() > e.package.size() + 1 && e.line.starts_with(e.package) && e.line[e.package.size()] == '_');
    Check(e.category >= 0 && e.category <= 9999);
    const std::string link = BuildStoreLink(platform, e.package, "");
    Check(!link.empty());
    Check(PictureUrl("https://x/games/", e.line) == "https://x/games/" + e.line);
    for (char c : link) Check(c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != ' ');
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  CheckParse(body, PackageKind::AndroidPackage);
  CheckParse(body, PackageKind::StoreId);
  return 0;
}
