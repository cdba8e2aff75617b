/*
 * Tests the helpers that build and take apart URLs: percent-encoding, query strings, file URLs and
 * scheme extraction. The first three share one aim, that text put into a URL cannot be mistaken
 * for its separators.
 */
#include "platform/url_query.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlQueryTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string in;
    bool plus;
    std::string out;
  };
  // Letters, digits and - _ . ~ stay, and each other byte becomes a percent sign with two
  // upper-case hex digits, so a two-byte UTF-8 letter gives two escapes. The plus flag changes
  // only how a space is written; a real plus becomes %2B either way it might be confused with one.
  const Case cases[] = {
      {"com.stylestudio.dressupbattle", false, "com.stylestudio.dressupbattle"},
      {"A-Z_a~z.0-9", false, "A-Z_a~z.0-9"},
      {"Pastel Loom", false, "Pastel%20Loom"},
      {"Pastel Loom", true, "Pastel+Loom"},
      {"a+b", true, "a%2Bb"},
      {"x&id=evil#frag", false, "x%26id%3Devil%23frag"},
      {"../..?/", false, "..%2F..%3F%2F"},
      {"\xC3\xA9", false, "%C3%A9"},
      {std::string("\0\n", 2), false, "%00%0A"},
      {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PercentEncode(c.in, c.plus), c.out) << c.in;
}

TEST(UrlQueryTest, QueryUrlsEncodeEveryKeyAndValue) {
  EXPECT_EQ(
      platform::BuildQueryUrl("https://play.google.com/store/apps/details", {{"id", "com.stylestudio.dressupbattle"}}),
      "https://play.google.com/store/apps/details?id=com.stylestudio.dressupbattle");
  // The base already holds a question mark, so further pairs are joined with an ampersand. A pair
  // with an empty value keeps its equals sign.
  EXPECT_EQ(platform::BuildQueryUrl("https://x.example.net/a?b=1", {{"id", "a b&c"}, {"k y", ""}}),
            "https://x.example.net/a?b=1&id=a%20b%26c&k%20y=");
  EXPECT_EQ(platform::BuildQueryUrl("https://x.example.net/dev", {{"id", "Quill Berry"}}, true),
            "https://x.example.net/dev?id=Quill+Berry");
  // Without pairs the base comes back unchanged, with no dangling question mark.
  EXPECT_EQ(platform::BuildQueryUrl("https://x.example.net/", {}), "https://x.example.net/");
}

TEST(UrlQueryTest, FileUrlsEncodeSegmentsButKeepSlashes) {
  EXPECT_EQ(platform::FileUrl("/data/shared/Dressup Game Screenshot 3.png"),
            "file:///data/shared/Dressup%20Game%20Screenshot%203.png");
  // Left as they are, # and ? would end the path early and % would look like an escape.
  EXPECT_EQ(platform::FileUrl("/a/#?%"), "file:///a/%23%3F%25");
}

TEST(UrlQueryTest, SchemeIsReadInLowerCase) {
  // A scheme must begin with a letter and end at a colon. "1abc:x" and "://x" therefore give
  // nothing, while "javascript:alert(1)" needs no slashes to be recognised.
  const std::pair<const char*, const char*> cases[] = {{"https://x", "https"},
                                                       {"HTTPS://x", "https"},
                                                       {"itms-apps://apps/app/id1", "itms-apps"},
                                                       {"market://details?id=a", "market"},
                                                       {"no scheme here", ""},
                                                       {"://x", ""},
                                                       {"1abc:x", ""},
                                                       {"", ""},
                                                       {"javascript:alert(1)", "javascript"}};
  for (auto [url, scheme] : cases) EXPECT_EQ(platform::UrlScheme(url), scheme) << url;
}

}  // namespace
