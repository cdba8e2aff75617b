// UTF-8 by characters: every broken form is refused one byte at a time, encoding round-trips
// at each length's edges, and counting and cutting never split a character.
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
namespace utf8 = engine::utf8;

// Checks decoding, encoding, counting and cutting of UTF-8 against fixed byte strings. Decode
// reads at an index and moves it on: past the whole character when it is sound, by one byte when
// it is not, so a scan over broken text always advances. Append is checked by decoding what it
// wrote, and the cutting functions on one text that mixes all four lengths.
TEST(Utf8, DecodesEachLengthAndRefusesEveryBrokenFormByOneByte) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    char32_t cp;      // when ok
    size_t advanced;  // bytes moved past
  };
  const Case cases[] = {
      {"ascii", "A", true, U'A', 1},
      {"two bytes", "\xC3\xA9", true, 0xE9, 2},
      {"three bytes", "\xE2\x82\xAC", true, 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", true, 0x1F600, 4},
      {"the highest scalar", "\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
      {"a lone continuation byte", "\x80", false, 0, 1},
      {"a lead byte of five", "\xF8\x88\x80\x80\x80", false, 0, 1},
      {"cut off", "\xE2\x82", false, 0, 1},
      {"a continuation missing inside",
       "\xE2"
       "A"
       "\xAC",
       false, 0, 1},
      {"overlong two", "\xC0\x80", false, 0, 1},
      {"overlong three", "\xE0\x80\x80", false, 0, 1},
      {"overlong four", "\xF0\x80\x80\x80", false, 0, 1},
      {"a surrogate", "\xED\xA0\x80", false, 0, 1},
      {"beyond the last scalar", "\xF4\x90\x80\x80", false, 0, 1},
  };
  for (const Case& c : cases) {
    size_t i = 0;
    char32_t cp = 0;
    EXPECT_EQ(utf8::Decode(c.bytes, i, cp), c.ok) << c.what;
    EXPECT_EQ(i, c.advanced) << c.what;
    if (c.ok) {
      EXPECT_EQ(static_cast<uint32_t>(cp), static_cast<uint32_t>(c.cp)) << c.what;
    }
  }
}

TEST(Utf8, AppendWritesWhatDecodeReadsAtEveryLengthsEdges) {
  // The values pair the last of one length with the first of the next, such as 0x7F (one byte) and
  // 0x80 (two).
  for (char32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string s;
    utf8::Append(s, cp);
    size_t i = 0;
    char32_t back = 0;
    ASSERT_TRUE(utf8::Decode(s, i, back)) << static_cast<uint32_t>(cp);
    EXPECT_EQ(static_cast<uint32_t>(back), static_cast<uint32_t>(cp));
    // No byte may be left over, which also covers the single zero byte written for 0.
    EXPECT_EQ(i, s.size());
  }
}

TEST(Utf8, CountingAndCuttingKeepWholeCharacters) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e acute, euro, a face: 10 bytes
  EXPECT_EQ(utf8::Length(text), 4u);
  EXPECT_EQ(utf8::Length(""), 0u);
  EXPECT_EQ(utf8::Prefix(text, 0), "");
  EXPECT_EQ(utf8::Prefix(text, 2), "a\xC3\xA9");
  // Asking for more characters than there are gives the whole text.
  EXPECT_EQ(utf8::Prefix(text, 9), text);
  // The characters start at bytes 0, 1, 3 and 6, so byte 9 belongs to the one at 6.
  EXPECT_EQ(utf8::CharacterStart(text, 9), 6u) << "the last byte of the face belongs to the face";
  EXPECT_EQ(utf8::CharacterStart(text, 5), 3u);
  EXPECT_EQ(utf8::CharacterStart(text, 3), 3u);
  EXPECT_EQ(utf8::CharacterStart(text, text.size()), text.size());
  EXPECT_EQ(utf8::CharacterStart("\x80\x80", 1), 0u) << "never below the start";
}

}  // namespace
