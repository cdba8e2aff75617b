/*
 * Turns a feed body into accepted entries plus a capped list of log lines. ParseFeed cuts the body
 * line by line and runs each non-empty line through a chain of checks; the first check that fails
 * hands the line to Problems, which writes straight into the result being built. The identifier
 * checks keep no state, and store-link building applies the same ones.
 */
#include "game/promo/feed_parser.h"

#include <unordered_set>

#include "game/promo/text_util.h"

namespace game::promo {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Collects the problems of one parse, keeping the log bounded for hostile bodies.
class Problems {
 public:
  // Holds a reference, so the vector passed in must outlive this object.
  explicit Problems(std::vector<std::string>& lines) : out(lines) {}
  void Drop(std::size_t lineNo, std::string_view why, std::string_view line) {
    ++dropped;
    // Counting goes on past the cap so that Finish can report the rest: 20 drops give 16 lines,
    // then "4 more lines dropped".
    if (dropped > kMaxFeedProblemLines) return;
    out.push_back("Promotion feed line " + std::to_string(lineNo) + " dropped (" + std::string(why) + "): '" +
                  Printable(line) + "'");
  }
  void Finish() {
    if (dropped > kMaxFeedProblemLines)
      out.push_back("Promotion feed: " + std::to_string(dropped - kMaxFeedProblemLines) + " more lines dropped");
  }

 private:
  std::vector<std::string>& out;
  std::size_t dropped = 0;
};

}  // namespace

bool IsAndroidPackage(std::string_view text) {
  if (text.empty() || text.size() > 255) return false;
  std::size_t segments = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view seg = text.substr(start,
                                             dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // An empty segment covers a leading, doubled or trailing dot: "com.game." ends with an empty
    // segment and fails here.
    if (seg.empty() || !IsAsciiLetter(seg.front())) return false;
    for (char c : seg)
      if (!IsAsciiLetter(c) && !IsDigit(c) && c != '_') return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

bool IsStoreId(std::string_view text) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

bool IsValidPackage(std::string_view text, PackageKind kind) {
  return kind == PackageKind::StoreId ? IsStoreId(text) : IsAndroidPackage(text);
}

FeedParse ParseFeed(std::string_view body, PackageKind kind) {
  FeedParse result;
  Problems problems(result.problems);
  if (body.size() > kMaxFeedBytes) {
    result.problems.push_back("Promotion feed ignored: body of " + std::to_string(body.size()) + " bytes is too large");
    return result;
  }
  body = StripByteOrderMark(body);
  std::unordered_set<std::string> seen;
  std::size_t lineNo = 0;
  while (!body.empty()) {
    const std::size_t lf = body.find('\n');
    std::string_view raw = body.substr(0, lf);
    // Without a final LF the rest of the body is the last line, and removing all of it ends the
    // loop.
    body.remove_prefix(lf == std::string_view::npos ? body.size() : lf + 1);
    ++lineNo;
    // Why: hand-edited feeds come with CR LF ends, trailing blanks and a final empty line;
    // none of that changes what the line means.
    const std::string_view line = TrimAsciiSpace(raw);
    if (line.empty()) continue;
    if (line.size() > kMaxFeedLineBytes) {
      problems.Drop(lineNo, "line too long", line);
      continue;
    }
    // The last underscore separates, since packages may contain underscores themselves:
    // "com.a_b.c_3" gives "com.a_b.c" and category 3.
    const std::size_t sep = line.rfind('_');
    if (sep == std::string_view::npos) {
      problems.Drop(lineNo, "no underscore", line);
      continue;
    }
    const std::string_view package = line.substr(0, sep);
    const std::string_view categoryText = line.substr(sep + 1);
    if (!IsValidPackage(package, kind)) {
      problems.Drop(lineNo, "package is not a valid identifier", line);
      continue;
    }
    // Capping the length first keeps the sum below within int, even for characters that are not
    // digits and are only rejected after the loop.
    if (categoryText.empty() || categoryText.size() > 4) {
      problems.Drop(lineNo, "category is not a number", line);
      continue;
    }
    int category = 0;
    bool digits = true;
    for (char c : categoryText) {
      digits = digits && IsDigit(c);
      category = category * 10 + (c - '0');
    }
    if (!digits) {
      problems.Drop(lineNo, "category is not a number", line);
      continue;
    }
    // The first valid line of a package wins. A line dropped by an earlier check never gets here,
    // so it doesn't block a later correct one.
    if (!seen.insert(std::string(package)).second) {
      problems.Drop(lineNo, "duplicate package", line);
      continue;
    }
    if (result.entries.size() >= kMaxFeedGames) {
      problems.Drop(lineNo, "too many games", line);
      continue;
    }
    result.entries.push_back({std::string(line), std::string(package), category});
  }
  problems.Finish();
  return result;
}

}  // namespace game::promo
