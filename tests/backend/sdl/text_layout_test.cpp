#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
#include "backend/sdl/text_layout.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

// Every character is 10 px wide, bold ones 12 px: layouts are easy to predict.
int Measure(std::string_view text, bool bold) {
  // Counts the bytes that do not continue a UTF-8 character (those not of the form 10xxxxxx), so
  // the two bytes of "é" count once and measure 10 px.
  int chars = 0;
  for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return chars * (bold ? 12 : 10);
}

// Joins the runs with "|" and puts [b] before the colour, an order the expected strings rely on.
// No runs and a single empty plain run both give "".
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    if (!out.empty()) out += "|";
    out += r.text;
    if (r.style.bold) out += "[b]";
    if (r.style.color) {
      char buf[16];
      // Adding 0.5 rounds to the nearest step; a plain cast could turn a channel stored just below
      // 128 / 255 into 127.
      std::snprintf(buf, sizeof buf, "[#%02x%02x%02x]", static_cast<int>(r.style.color->r * 255 + 0.5f),
                    static_cast<int>(r.style.color->g * 255 + 0.5f), static_cast<int>(r.style.color->b * 255 + 0.5f));
      out += buf;
    }
  }
  return out;
}

// Joins the segments of each line and drops their styles and positions, so a word made of several
// styles reads as one.
std::vector<std::string> Lines(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    std::string s;
    for (const TextSegment& seg : l.segments) s += seg.text;
    out.push_back(s);
  }
  return out;
}

TEST(RichText, SplitsTagsIntoStyledRuns) {
  struct Case {
    const char* text;
    bool bold;
    const char* runs;
  };
  // An inner colour gives way to the outer one when it closes, and a tag left open lasts to the
  // end. Unknown, malformed or unmatched tags stay in the text as typed.
  const Case cases[] = {
      {"plain", false, "plain"},
      {"plain", true, "plain[b]"},
      {"a <b>bold</b> c", false, "a |bold[b]| c"},
      {"<color=#ff0000>red</color>!", false, "red[#ff0000]|!"},
      {"<b><color=#00ff00>x</color>y</b>", false, "x[b][#00ff00]|y[b]"},
      {"<color=#ff0000>a<color=#0000ff>b</color>c</color>", false, "a[#ff0000]|b[#0000ff]|c[#ff0000]"},
      {"<b>open to the end", false, "open to the end[b]"},
      {"1 < 2 and 3 > 2", false, "1 < 2 and 3 > 2"},
      {"<i>unknown</i>", false, "<i>unknown</i>"},
      {"<color=#zzzzzz>bad</color>", false, "<color=#zzzzzz>bad</color>"},
      {"stray </b> and </color>", false, "stray </b> and </color>"},
      {"unclosed <b", false, "unclosed <b"},
      {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text, c.bold)), c.runs) << c.text;
}

TEST(RichText, ReadsAlphaInEightDigitColours) {
  auto runs = ParseRichText("<color=#ff000080>x</color>", false);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].style.color);
  EXPECT_NEAR(runs[0].style.color->a, 128 / 255.f, 1e-4);
}

TEST(TextLayout, WrapsWordsIntoTheWidth) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // "one two three" is 13 characters, so 130 px just holds it and 129 does not. "one two" fits in
  // 70 because the space at the break is not counted. Width 0 turns wrapping off, and empty text
  // still gives one empty line.
  const Case cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one two three", 130, {"one two three"}},
      {"one two three", 129, {"one two", "three"}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 60, {"one", "two", "three"}},
      {"line\nbreak", 1000, {"line", "break"}},
      {"a\n\nb", 1000, {"a", "", "b"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word wider than the line breaks inside
      {"ab abcdefgh", 40, {"ab", "abcd", "efgh"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(LayoutText(ParseRichText(c.text, false), c.width, Measure)), c.lines) << c.text << " @" << c.width;
  }
}

TEST(TextLayout, NeverSplitsAMultiByteCharacter) {
  // 20 px holds two characters, which are four bytes here; the split must count characters, not
  // bytes.
  auto lines = LayoutText(ParseRichText("ééééé", false), 20, Measure);
  EXPECT_EQ(Lines(lines), (std::vector<std::string>{"éé", "éé", "é"}));
}

TEST(TextLayout, KeepsStylesAndPlacesSegments) {
  // "ab " ends at 30, the two bold letters add 24 to reach 54, and " ef" adds 30 to reach 84.
  auto lines = LayoutText(ParseRichText("ab <b>cd</b> ef", false), 0, Measure);
  ASSERT_EQ(lines.size(), 1u);
  const auto& segs = lines[0].segments;
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[0].text, "ab ");
  EXPECT_EQ(segs[0].x, 0);
  EXPECT_EQ(segs[1].text, "cd");
  EXPECT_TRUE(segs[1].style.bold);
  EXPECT_EQ(segs[1].x, 30);
  EXPECT_EQ(segs[1].width, 24);
  EXPECT_EQ(segs[2].text, " ef");
  EXPECT_EQ(segs[2].x, 54);
  EXPECT_EQ(lines[0].width, 84);
}

TEST(TextLayout, AWordMadeOfStylesWrapsAsOne) {
  // "he" + bold "llo" is one word: it moves to the next line whole.
  auto lines = LayoutText(ParseRichText("xx he<b>llo</b>", false), 60, Measure);
  // "xx he" is 50 px and would fit, but the whole word brings the line to 86. Alone it takes 20 +
  // 36 = 56, so it needs no break inside.
  EXPECT_EQ(Lines(lines), (std::vector<std::string>{"xx", "hello"}));
}

TEST(TextLayout, MarksTheLinesOfAWordBrokenBetweenCharacters) {
  struct Case {
    const char* text;
    int width;
    std::vector<bool> broken;
  };
  // Both lines of a broken word are marked, the last one too. "567" is exactly 30 px wide, so it
  // fits unbroken.
  const Case cases[] = {
      {"123456", 60, {false}},
      {"1234567", 60, {true, true}},
      {"12 34 567", 30, {false, false, false}},  // wrapped at spaces only
      {"1234567", 0, {false}},                   // no wrapping
  };
  for (const Case& c : cases) {
    std::vector<bool> broken;
    for (const TextLine& l : LayoutText(ParseRichText(c.text, false), c.width, Measure)) broken.push_back(l.breaksWord);
    EXPECT_EQ(broken, c.broken) << c.text << " @" << c.width;
  }
}

TEST(TextLayout, CutLineKeepsWhatShowsAtTheStartOrTheEndOfTheBox) {
  struct Case {
    const char* text;
    int box;
    bool showEnd;
    std::string kept;
    int firstX;
  };
  // With the end showing, the line starts at box minus width: 45 - 80 = -35 puts "d" at -5. In the
  // styled case 40 - 84 = -44, so "ab " ends at -14, "c" at -2, and "d" starts there.
  const Case cases[] = {
      {"abc", 30, false, "abc", 0},  // fits: unchanged
      {"abc", 30, true, "abc", 0},
      {"abcdefgh", 45, false, "abcde", 0},        // the fifth character is cut by the right edge
      {"abcdefgh", 45, true, "defgh", -5},        // the end shows; "d" is cut by the left edge
      {"abcdefgh", 40, true, "efgh", 0},          // an exact fit cuts nothing
      {"ab <b>cd</b> ef", 40, true, "d ef", -2},  // across styles: "ab " and the bold "c" are outside
      {"ééééé", 25, true, "ééé", -5},             // whole multi-byte characters only
  };
  for (const Case& c : cases) {
    const auto lines = LayoutText(ParseRichText(c.text, false), 0, Measure);
    ASSERT_EQ(lines.size(), 1u);
    const TextLine cut = CutLine(lines[0], c.box, c.showEnd, Measure);
    EXPECT_EQ(Lines({cut}), std::vector<std::string>{c.kept}) << c.text << " in " << c.box;
    ASSERT_FALSE(cut.segments.empty()) << c.text;
    EXPECT_EQ(cut.segments.front().x, c.firstX) << c.text << " in " << c.box;
    const TextSegment& last = cut.segments.back();
    if (lines[0].width > c.box) {
      EXPECT_GE(last.x + last.width, c.box) << c.text << ": reaches the right edge";
    }
  }
}

TEST(TextLayout, CutLineOfAVeryLongNameMeasuresOnlyAFewTimes) {
  std::string name(5000, 'w');
  int measured = 0;
  auto counting = [&](std::string_view t, bool bold) {
    ++measured;
    return Measure(t, bold);
  };
  const auto lines = LayoutText(ParseRichText(name, false), 0, counting);
  // LayoutText measures through the same counter, so it is reset to count CutLine's calls alone.
  measured = 0;
  const TextLine cut = CutLine(lines[0], 372, true, counting);
  // 372 px shows 37 whole characters and 2 px of another, so 38 are kept.
  EXPECT_EQ(Lines({cut}), std::vector<std::string>{std::string(38, 'w')});
  EXPECT_LT(measured, 40) << "a binary search, not a walk over every character";
}

}  // namespace
}  // namespace backend
#endif  // DRESSUP_HAVE_SDL
