/*
 * Checks how the text of a promotion feed becomes a list of games. Each line is cut at its last
 * underscore into an identifier and a category number, and the PackageKind passed in decides which
 * form of identifier counts. A line that breaks a rule is dropped with a problem text while the
 * lines around it stay. Body size, number of games and number of problem texts are all bounded.
 */
#include "game/promo/feed_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::promo {
namespace {

std::string Packages(const FeedParse& p) {
  // Gives a form such as com.a.one:2|com.a.two:3, so order and content are compared at once.
  std::string out;
  for (const auto& e : p.entries) out += (out.empty() ? "" : "|") + e.package + ":" + std::to_string(e.category);
  return out;
}

TEST(ParseFeed, KeepsWellFormedLinesInOrder) {
  struct Case {
    const char* name;
    std::string body;
    std::string want;
  };
  // The byte order mark is a literal of its own because the c of com is a hex digit and would be
  // drawn into \xBF.
  const Case cases[] = {
      {"plain", "com.a.one_2\ncom.a.two_3\ncom.a.three_2", "com.a.one:2|com.a.two:3|com.a.three:2"},
      {"crlf", "com.a.one_2\r\ncom.a.two_3\r\n", "com.a.one:2|com.a.two:3"},
      {"empty lines", "\n\ncom.a.one_2\n\n\ncom.a.two_3\n\n", "com.a.one:2|com.a.two:3"},
      {"blanks around", "  com.a.one_2 \t\n", "com.a.one:2"},
      {"bom",
       "\xEF\xBB\xBF"
       "com.a.one_1",
       "com.a.one:1"},
      {"underscore in package", "com.my_game.app_4", "com.my_game.app:4"},
      {"multi-digit category", "com.a.one_12", "com.a.one:12"},
      {"empty body", "", ""},
  };
  for (const auto& c : cases) {
    const FeedParse p = ParseFeed(c.body, PackageKind::AndroidPackage);
    EXPECT_EQ(Packages(p), c.want) << c.name;
    EXPECT_TRUE(p.problems.empty()) << c.name;
  }
}

TEST(ParseFeed, TheLineKeepsItsSpellingForThePictureName) {
  const FeedParse p = ParseFeed("com.a.one_02\r\n", PackageKind::AndroidPackage);
  ASSERT_EQ(p.entries.size(), 1u);
  EXPECT_EQ(p.entries[0].line, "com.a.one_02");
  // The category is read as a number, so 02 becomes 2, while the line has to stay as sent because
  // the picture is requested under it.
  EXPECT_EQ(p.entries[0].category, 2);
}

TEST(ParseFeed, DropsEachBadLineWithOneProblem) {
  struct Case {
    const char* name;
    std::string line;
    const char* why;
  };
  const Case cases[] = {
      {"no dot: would be a preference key of the game", "TotalCash_2", "not a valid identifier"},
      {"no underscore", "com.a.one", "no underscore"},
      {"category not a number", "com.a.one_x", "not a number"},
      {"negative category", "com.a.one_-1", "not a number"},
      {"empty category", "com.a.one_", "not a number"},
      {"huge category", "com.a.one_123456", "not a number"},
      {"empty package", "_2", "not a valid identifier"},
      {"segment starts with digit", "com.1a.one_2", "not a valid identifier"},
      {"empty segment", "com..one_2", "not a valid identifier"},
      {"trailing dot", "com.a._2", "not a valid identifier"},
      {"slash", "com.a/../x_2", "not a valid identifier"},
      {"query", "com.a.one&x=1_2", "not a valid identifier"},
      {"space inside", "com.a one_2", "not a valid identifier"},
      {"non-ascii", "com.\xC3\xA4.one_2", "not a valid identifier"},
      {"html", "<html><body>Login</body></html>", "no underscore"},
      {"too long", "com." + std::string(400, 'a') + "_2", "too long"},
  };
  for (const auto& c : cases) {
    const FeedParse p = ParseFeed("com.ok.first_2\n" + c.line + "\ncom.ok.last_2", PackageKind::AndroidPackage);
    EXPECT_EQ(Packages(p), "com.ok.first:2|com.ok.last:2") << c.name;
    ASSERT_EQ(p.problems.size(), 1u) << c.name;
    EXPECT_NE(p.problems[0].find("line 2"), std::string::npos) << p.problems[0];
    EXPECT_NE(p.problems[0].find(c.why), std::string::npos) << c.name << ": " << p.problems[0];
  }
}

TEST(ParseFeed, LaterDuplicateOfAPackageIsDropped) {
  // Only the identifier is compared: com.a.one_3 is dropped although its category differs, and the
  // first line wins.
  const FeedParse p = ParseFeed("com.a.one_2\ncom.a.two_2\ncom.a.one_3", PackageKind::AndroidPackage);
  EXPECT_EQ(Packages(p), "com.a.one:2|com.a.two:2");
  ASSERT_EQ(p.problems.size(), 1u);
  EXPECT_NE(p.problems[0].find("duplicate"), std::string::npos);
}

TEST(ParseFeed, StoreIdsAreDigitsOnly) {
  const FeedParse p = ParseFeed("123456789_2\ncom.a.one_2\n12a4_2\n987_0", PackageKind::StoreId);
  EXPECT_EQ(Packages(p), "123456789:2|987:0");
  EXPECT_EQ(p.problems.size(), 2u);
}

TEST(ParseFeed, ProblemLinesAreBoundedAndPrintable) {
  std::string body;
  for (int i = 0; i < 100; ++i) body += "bad\x1b[31mline\n";
  const FeedParse p = ParseFeed(body, PackageKind::AndroidPackage);
  EXPECT_TRUE(p.entries.empty());
  ASSERT_EQ(p.problems.size(), kMaxFeedProblemLines + 1);
  // 100 bad lines less the 84 summed up leave 16 told one by one, plus this closing line.
  EXPECT_NE(p.problems.back().find("84 more lines dropped"), std::string::npos) << p.problems.back();
  // Bytes from 0x80 up fail the test either way: they are negative where char is signed and too
  // large where it is not.
  for (const auto& line : p.problems)
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
}

TEST(ParseFeed, OversizedBodyOrTooManyGamesIsCut) {
  // One byte over the limit refuses the whole body, with a single problem for all of it.
  const FeedParse huge = ParseFeed(std::string(kMaxFeedBytes + 1, 'a'), PackageKind::AndroidPackage);
  EXPECT_TRUE(huge.entries.empty());
  EXPECT_EQ(huge.problems.size(), 1u);

  std::string body;
  for (std::size_t i = 0; i < kMaxFeedGames + 3; ++i) body += "com.g.n" + std::to_string(i) + "_1\n";
  // Each of the three lines past the limit adds a problem of its own, few enough to stay below the
  // cap on problem texts.
  const FeedParse many = ParseFeed(body, PackageKind::AndroidPackage);
  EXPECT_EQ(many.entries.size(), kMaxFeedGames);
  EXPECT_EQ(many.problems.size(), 3u);
}

TEST(PackageRules, AndroidAndStoreIds) {
  struct Case {
    std::string text;
    bool android;
    bool storeId;
  };
  // Some lengths sit right at the limit: 2 + 253 = 255 characters pass as a package and 256 do
  // not, while 21 digits are too many for a store id.
  const Case cases[] = {
      {"com.a", true, false},
      {"com.a.b_c1", true, false},
      {"A.B", true, false},
      {"a", false, false},
      {"com.", false, false},
      {".com.a", false, false},
      {"com._a", false, false},
      {"12345", false, true},
      {"1.2", false, false},
      {std::string(21, '1'), false, false},
      {"a." + std::string(253, 'b'), true, false},
      {"a." + std::string(254, 'b'), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAndroidPackage(c.text), c.android) << c.text;
    EXPECT_EQ(IsStoreId(c.text), c.storeId) << c.text;
  }
}

}  // namespace
}  // namespace game::promo
