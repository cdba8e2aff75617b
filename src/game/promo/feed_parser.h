#pragma once
// The promotion feed: one line per promoted game, "<package>_<category>", in rotation order.
// Packages become preference keys and parts of URLs, so only well-formed identifiers pass;
// every other line is dropped with one log line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game::promo {

// What a feed's packages are: Android package names or numeric iOS store ids.
enum class PackageKind { AndroidPackage, StoreId };

// Bounds on what one feed may carry.
constexpr std::size_t kMaxFeedBytes = 256 * 1024;
constexpr std::size_t kMaxFeedGames = 256;
constexpr std::size_t kMaxFeedLineBytes = 300;
// Dropped lines beyond this many are summed up in one last log line.
constexpr std::size_t kMaxFeedProblemLines = 16;

// One accepted feed line.
struct FeedEntry {
  std::string line;     // the line as sent (white space and CR removed): picture file name
  std::string package;  // the game's identifier: preference key and store-link part
  int category = 0;     // a Category value (any small whole number is kept)
};

struct FeedParse {
  std::vector<FeedEntry> entries;     // accepted lines, feed order, each package once
  std::vector<std::string> problems;  // one ready-to-log line per dropped line (bounded)
};

// Android package name: two or more '.'-separated segments, each an ASCII letter followed by
// letters, digits or underscores; at most 255 bytes in all.
bool IsAndroidPackage(std::string_view text);
// iOS store id: 1 to 20 decimal digits.
bool IsStoreId(std::string_view text);
// True when `text` is a valid package of `kind`.
bool IsValidPackage(std::string_view text, PackageKind kind);

// Parses a feed body. Lines end in LF or CR LF; empty lines are skipped silently. The
// category is the text after the line's last underscore: 1 to 4 decimal digits. Later
// duplicates of a package, malformed lines and lines past kMaxFeedGames are dropped.
FeedParse ParseFeed(std::string_view body, PackageKind kind);

}  // namespace game::promo
