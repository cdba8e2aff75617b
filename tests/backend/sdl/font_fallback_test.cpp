#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// Characters a label's font lacks: which font draws each character, and the text cache that
// draws them with an installed fallback font or leaves them out (never an empty box).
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

std::string Describe(const std::vector<FontRun>& runs) {
  std::string out;
  for (const FontRun& r : runs) out += (out.empty() ? "" : "|") + std::to_string(r.font) + ":" + r.text;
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
      {std::string("Mia ") + kSparkles, 3, "0:Mia "},
      {std::string(kSparkles), 3, ""},
      {std::string("a") + kHan + kHan + "b", 3, std::string("0:a|1:") + kHan + kHan + "|0:b"},
      {std::string("a") + kHan, 1, "0:a"},  // no fallback: left out
      {std::string(kSmiley) + "\xC3\xA9", 3, std::string("0:") + kSmiley + "|2:\xC3\xA9"},
      {"a\xFF"
       "b\xC3",
       3, "0:ab"},                  // broken bytes are dropped
      {"\xED\xA0\x80x", 3, "0:x"},  // an encoded surrogate too
      {"", 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(SplitByFont(c.text, c.fonts, has)), c.runs) << c.text;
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

TEST_F(TextCacheFallback, ACharacterNoFontHasTakesNoRoomAndDrawsNothing) {
  cache.SetFallbackFonts({});
  for (bool bold : {false, true}) {
    EXPECT_EQ(Width(std::string("a") + kSparkles + "b", bold), Width("ab", bold)) << "no missing-glyph box";
    EXPECT_EQ(cache.Piece(kSparkles, 24, bold).w, 0);
    EXPECT_EQ(cache.Piece(std::string("a") + kSparkles + "b", 24, bold).w, cache.Piece("ab", 24, bold).w);
  }
  EXPECT_GT(Width(std::string("a") + kSmiley), Width("a")) << "what the label font has stays";
}

TEST_F(TextCacheFallback, AFallbackFontDrawsWhatTheLabelFontLacks) {
  const std::string droid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  if (!std::filesystem::exists(droid)) GTEST_SKIP() << "no font with Han characters installed";
  cache.SetFallbackFonts({});
  const int without = Width(std::string("a") + kHan);
  cache.SetFallbackFonts({"/nonexistent/font.ttf", droid});  // a missing file is passed over
  const int with = Width(std::string("a") + kHan);
  EXPECT_GT(with, without + 10) << "the Han character takes its room";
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
