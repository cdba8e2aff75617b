#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// How a label's text is cut into runs: which font draws each character, in which script and
// direction, in what order they show; and the text cache that draws them with an installed
// fallback font, or with the label font's missing-glyph box when no font has them.
#include "backend/sdl/font_fallback.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backend/sdl/sdl_libraries.h"
#include "backend/sdl/text_cache.h"
#include "content_fixture.h"
#include "engine/log.h"

namespace backend {
namespace {

const char* const kSparkles = "\xE2\x9C\xA8";    // U+2728, in none of the usual label fonts
const char* const kHan = "\xE7\xBE\x8E";         // U+7F8E
const char* const kSmiley = "\xF0\x9F\x98\x80";  // U+1F600

std::string Describe(const std::vector<FontRun>& runs, bool scripts = false) {
  std::string out;
  for (const FontRun& r : runs) {
    out += (out.empty() ? "" : "|") + std::to_string(r.font) + ":";
    if (scripts) out += r.script + (r.rightToLeft ? "<" : ">") + ":";
    out += r.text;
  }
  return out;
}

TEST(FontFallback, EachCharacterGoesToTheFirstFontThatHasIt) {
  // Font 0 has ASCII and the smiley, font 1 has Han characters, font 2 has everything but U+2728.
  const GlyphTest has = [](int font, char32_t cp) {
    if (cp == 0x2728) return false;
    if (font == 0) return cp < 0x80 || cp == 0x1F600;
    if (font == 1) return cp >= 0x4E00 && cp <= 0x9FFF;
    return true;
  };
  struct Case {
    std::string text;
    int fonts;
    std::string runs;
  };
  const Case cases[] = {
      {"Mia", 3, "0:Mia"},
      // No font has it: the label font keeps it and draws its missing-glyph box.
      {std::string("Mia ") + kSparkles, 3, std::string("0:Mia ") + kSparkles},
      {std::string(kSparkles), 3, std::string("0:") + kSparkles},
      {std::string("a") + kHan + kHan + "b", 3, std::string("0:a|1:") + kHan + kHan + "|0:b"},
      {std::string("a") + kHan, 1, std::string("0:a|0:") + kHan},  // two scripts: two runs
      {std::string(kSmiley) + "\xC3\xA9", 3, std::string("0:") + kSmiley + "|2:\xC3\xA9"},
      {"a\xFF"
       "b\xC3",
       3, "0:ab"},                  // broken bytes are dropped
      {"\xED\xA0\x80x", 3, "0:x"},  // an encoded surrogate too
      {"", 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(SplitIntoRuns(c.text, c.fonts, has)), c.runs) << c.text;
}

TEST(FontFallback, RunsKeepOneScriptAndDirectionInTheOrderTheyShow) {
  // Font 0 has Latin, Arabic, digits and punctuation; font 1 Devanagari; font 2 emoji only.
  const GlyphTest has = [](int font, char32_t cp) {
    const bool deva = cp >= 0x0900 && cp <= 0x097F, emoji = cp >= 0x1F300 && cp <= 0x1FAFF;
    if (font == 0) return !deva && !emoji && cp != 0x200D && cp != 0xFE0F;
    if (font == 1) return deva || cp == ' ';
    return emoji;
  };
  const std::string meera = "\xE0\xA4\xAE\xE0\xA5\x80\xE0\xA4\xB0\xE0\xA4\xBE";  // मीरा
  const std::string maryam = "\xD9\x85\xD8\xB1\xD9\x8A\xD9\x85";                 // مريم
  const std::string ali = "\xD8\xB9\xD9\x84\xD9\x8A";                            // علي
  const std::string woman = "\xF0\x9F\x91\xA9", mic = "\xF0\x9F\x8E\xA4", zwj = "\xE2\x80\x8D";
  struct Case {
    std::string text, runs;
  };
  const Case cases[] = {
      {"Mia " + meera, "0:Latn>:Mia |1:Deva>:" + meera},
      {meera + " Mia", "1:Deva>:" + meera + " |0:Latn>:Mia"},
      // A vowel sign and a danda stay with their letters; digits first take the script after them.
      {"12 " + meera + "\xE0\xA5\xA4", "0:Deva>:12 |1:Deva>:" + meera + "\xE0\xA5\xA4"},
      // Arabic reads right to left: one run, its words kept together; beside Latin it comes after.
      {maryam + " " + ali, "0:Arab<:" + maryam + " " + ali},
      {"Mia " + maryam, "0:Latn>:Mia |0:Arab<:" + maryam},
      // Digits in Arabic text keep their own left-to-right order and show left of the word.
      {ali + " 12", "0:Arab>:12|0:Arab<:" + ali + " "},
      // An emoji sequence joined by a zero-width joiner stays whole in the emoji font.
      {"Mia " + woman + zwj + mic, "0:Latn>:Mia |2:Latn>:" + woman + zwj + mic},
      // A variation selector no font has goes with its heart instead of showing as a box.
      {"\xE2\x9D\xA4\xEF\xB8\x8F", "0:Zyyy>:\xE2\x9D\xA4\xEF\xB8\x8F"},
      {zwj, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(SplitIntoRuns(c.text, 3, has), true), c.runs) << c.text;
}

TEST(FontFallback, PlainAsciiIsToldApart) {
  EXPECT_TRUE(IsPlainAscii("Hello, World 123 <b>"));
  EXPECT_TRUE(IsPlainAscii(""));
  EXPECT_FALSE(IsPlainAscii("Ren\xC3\xA9"));
  EXPECT_FALSE(IsPlainAscii("tab\there"));
}

// A text cache measuring with the installed fonts (no renderer: sizes only, no textures).
class TextCacheFallback : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!libs.Ok()) GTEST_SKIP() << "SDL_ttf did not start";
    if (!cache.HasFonts()) GTEST_SKIP() << "no label font installed";
  }
  int Width(const std::string& text, bool bold = false) { return cache.Layout(text, 24, bold, 0).width; }

  SdlLibraries libs{SdlLibraries::Fonts};
  TextCache cache{nullptr};
};

TEST_F(TextCacheFallback, ACharacterNoFontHasTakesTheRoomOfItsBox) {
  cache.SetFallbackFonts({});
  for (bool bold : {false, true}) {
    const int box = Width(std::string("a") + kSparkles + "b", bold) - Width("ab", bold);
    EXPECT_GT(box, 8) << "the missing-glyph box shows";
    EXPECT_GT(cache.Piece(kSparkles, 24, bold).w, 8);
    EXPECT_EQ(cache.Piece(std::string("a") + kSparkles + "b", 24, bold).w, cache.Piece("ab", 24, bold).w + box);
  }
  EXPECT_GT(Width(std::string("a") + kSmiley), Width("a")) << "what the label font has stays";
}

TEST_F(TextCacheFallback, AFallbackFontDrawsWhatTheLabelFontLacks) {
  const std::string droid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  if (!std::filesystem::exists(droid)) GTEST_SKIP() << "no font with Han characters installed";
  cache.SetFallbackFonts({"/nonexistent/font.ttf", droid});  // a missing file is passed over
  const int with = Width(std::string("a") + kHan);
  EXPECT_GT(with, Width("a") + 10) << "the Han character takes its room";
  const TextTexture& piece = cache.Piece(std::string("a") + kHan + "b", 24, true);
  EXPECT_EQ(piece.w, cache.Layout(std::string("a") + kHan + "b", 24, true, 0).width);
  EXPECT_GE(piece.h, 20);
  // Wrapping measures the fallback's characters too.
  std::string line;
  for (int i = 0; i < 12; ++i) line += kHan;
  const TextBlock& wrapped = cache.Layout(line, 24, false, 5 * 24);
  EXPECT_GE(wrapped.lines.size(), 2u);
  for (const TextLine& l : wrapped.lines) EXPECT_LE(l.width, 5 * 24);
}

// A font file of the content folder that does not open: labels are drawn with an installed
// font instead, and one log line names the damaged file.
class DamagedFont : public ContentFixture {};

TEST_F(DamagedFont, LabelsFallBackToAnInstalledFontWithOneLogLine) {
  SdlLibraries libs{SdlLibraries::Fonts};
  if (!libs.Ok()) GTEST_SKIP() << "SDL_ttf did not start";
  std::filesystem::create_directories(root / "fonts");
  WriteBytes("fonts/DejaVuSans.ttf", std::string(4096, '\x5a'));
  engine::LogCapture log;
  TextCache cache{nullptr};
  if (!cache.HasFonts()) GTEST_SKIP() << "no installed label font to fall back to";
  EXPECT_GT(cache.Layout("Play", 24, false, 0).width, 20);
  EXPECT_GT(cache.Layout("Caf\xC3\xA9 \xE2\x9C\xA8", 24, true, 0).width, 20);
  ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().back();
  EXPECT_EQ(log.Lines()[0].rfind("renderer: cannot use the font file " + (root / "fonts/DejaVuSans.ttf").string(), 0),
            0u)
      << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("; labels use /"), std::string::npos) << log.Lines()[0];
}

}  // namespace
}  // namespace backend
#endif
