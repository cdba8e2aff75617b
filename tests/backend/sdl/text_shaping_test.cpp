#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// Names in scripts that need shaping, drawn by the text cache with the fonts the game's package
// depends on and recommends (DejaVu, FreeSans, Droid fallback, Noto Color Emoji, Symbola),
// checked on the pixels: Devanagari's vowel signs and conjuncts, Arabic's joined letters read
// right to left, and emoji, which show from an emoji font (in colour from a colour one) or as
// a box but never as nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backend/sdl/sdl_libraries.h"
#include "backend/sdl/text_cache.h"

namespace backend {
namespace {

const std::string kFonts = "/usr/share/fonts/truetype/";
const std::string kFreeSans = kFonts + "freefont/FreeSans.ttf";
const std::string kDroid = kFonts + "droid/DroidSansFallbackFull.ttf";
const std::string kSymbola = kFonts + "ancient-scripts/Symbola_hint.ttf";
const std::string kColourEmoji = kFonts + "noto/NotoColorEmoji.ttf";

// How dark each pixel of a drawn text is (0 paper .. 255 ink).
struct Ink {
  int w = 0, h = 0;
  std::vector<int> v;
  int At(int x, int y) const { return v[static_cast<size_t>(y * w + x)]; }
  bool ColumnHasInk(int x) const {
    for (int y = 0; y < h; ++y)
      if (At(x, y) > 96) return true;
    return false;
  }
  int FirstInkColumn(int from) const {
    for (int x = from; x < w; ++x)
      if (ColumnHasInk(x)) return x;
    return -1;
  }
  int LastInkColumn() const {
    for (int x = w - 1; x >= 0; --x)
      if (ColumnHasInk(x)) return x;
    return -1;
  }
};

// The first column where two drawings differ clearly; -1 when they do not.
int FirstDifferentColumn(const Ink& a, const Ink& b) {
  for (int x = 0; x < std::min(a.w, b.w); ++x)
    for (int y = 0; y < std::min(a.h, b.h); ++y)
      if (std::abs(a.At(x, y) - b.At(x, y)) > 96) return x;
  return -1;
}

// A text cache drawing into a memory picture with SDL's software renderer, labels at 48 px.
class ShapedText : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!libs.Ok()) GTEST_SKIP() << "SDL_ttf did not start";
    surface = SDL_CreateRGBSurfaceWithFormat(0, 900, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ASSERT_TRUE(renderer) << SDL_GetError();
    cache = std::make_unique<TextCache>(renderer);
    if (!cache->HasFonts()) GTEST_SKIP() << "no label font installed (fonts-dejavu-core)";
    for (const std::string& font : {kFreeSans, kDroid, kSymbola, kColourEmoji})
      if (!std::filesystem::exists(font)) GTEST_SKIP() << font << " is not installed (scripts/deps.sh installs it)";
    cache->SetFallbackFonts({kFreeSans, kDroid, kSymbola});
  }
  void TearDown() override {
    cache.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // Draws `text` in black on white as the renderer does: the tinted piece, then its colour
  // glyphs untinted. `coloured` counts the pixels that are clearly not grey.
  Ink Draw(const std::string& text, int* coloured = nullptr) {
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    const TextTexture& piece = cache->Piece(text, 48, false);
    const SDL_Rect at{10, 10, piece.w, piece.h};
    if (piece.texture) {
      SDL_SetTextureColorMod(piece.texture, 0, 0, 0);
      SDL_RenderCopy(renderer, piece.texture, nullptr, &at);
    }
    if (piece.colour) SDL_RenderCopy(renderer, piece.colour, nullptr, &at);
    SDL_RenderFlush(renderer);
    Ink ink{surface->w, surface->h, {}};
    if (coloured) *coloured = 0;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
        ink.v.push_back(255 - std::min({r, g, b}));
        if (coloured && std::max({r, g, b}) - std::min({r, g, b}) > 60) ++*coloured;
      }
    // Set DRESSUP_TEST_SHOT_DIR to keep the pictures for a look.
    if (const char* keep = std::getenv("DRESSUP_TEST_SHOT_DIR")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      IMG_SavePNG(
          surface,
          (std::filesystem::path(keep) / (std::string(info->name()) + "-" + std::to_string(++shots) + ".png")).c_str());
    }
    return ink;
  }

  SdlLibraries libs{SdlLibraries::Fonts};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextCache> cache;
  int shots = 0;
};

const std::string kKa = "\xE0\xA4\x95";                            // क
const std::string kSignI = "\xE0\xA4\xBF";                         // ि, written after its consonant
const std::string kKssa = kKa + "\xE0\xA5\x8D\xE0\xA4\xB7";        // क्ष, one conjunct
const std::string kMuhammad = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF";  // محمد
const std::string kAlefBeh = "\xD8\xA7\xD8\xA8";                   // اب
const std::string kThumbsUp = "\xF0\x9F\x91\x8D";                  // U+1F44D, not in DejaVu
const std::string kHan = "\xE7\xBE\x8E";                           // U+7F8E

TEST_F(ShapedText, DevanagariBesideLatinShowsItsVowelSignFirstAndItsConjunctAsOneLetter) {
  const int latinEnd = Draw("Mia").LastInkColumn();
  const Ink ka = Draw("Mia " + kKa);
  const int kaStart = ka.FirstInkColumn(latinEnd + 1), kaWidth = ka.LastInkColumn() - kaStart + 1;
  ASSERT_GT(kaStart, latinEnd);
  ASSERT_GT(kaWidth, 15);
  // The sign i is typed after its consonant but shows before it: the drawing changes from
  // where the consonant stood, not after it.
  const Ink ki = Draw("Mia " + kKa + kSignI);
  EXPECT_LT(FirstDifferentColumn(ka, ki), kaStart + kaWidth / 3);
  EXPECT_EQ(FirstDifferentColumn(Draw("Mia"), ki), kaStart) << "the Latin part is drawn as before";
  // ka, virama, ssa make one conjunct, not a consonant with a visible virama and another.
  const Ink kssa = Draw("Mia " + kKssa);
  EXPECT_LT(kssa.LastInkColumn() - kaStart + 1, kaWidth * 3 / 2);
}

TEST_F(ShapedText, ArabicBesideLatinJoinsItsLettersAndReadsRightToLeft) {
  const int latinEnd = Draw("Mia").LastInkColumn();
  const Ink joined = Draw("Mia " + kMuhammad);
  const int start = joined.FirstInkColumn(latinEnd + 1), end = joined.LastInkColumn();
  ASSERT_GT(end - start, 40);
  for (int x = start; x <= end; ++x) EXPECT_TRUE(joined.ColumnHasInk(x)) << "a gap between letters at " << x;
  // Alef, the tall stroke, is read first, so it shows at the right of beh.
  const Ink alefBeh = Draw("Mia " + kAlefBeh);
  const int from = alefBeh.FirstInkColumn(latinEnd + 1), to = alefBeh.LastInkColumn();
  int tallest = from, tallestInk = 0;
  for (int x = from; x <= to; ++x) {
    int inked = 0;
    for (int y = 0; y < alefBeh.h; ++y) inked += alefBeh.At(x, y) > 96;
    if (inked > tallestInk) tallest = x, tallestInk = inked;
  }
  EXPECT_GT(tallest, (from + to) / 2) << "alef at " << tallest << " in " << from << ".." << to;
}

TEST_F(ShapedText, AnEmojiOrAHanLetterShowsFromItsFontElseAsABoxNeverAsNothing) {
  const int aEnd = Draw("A").LastInkColumn();
  const Ink b = Draw("B");
  const int bWidth = b.LastInkColumn() - b.FirstInkColumn(0);
  for (const std::string& ch : {kThumbsUp, kHan}) {
    cache->SetFallbackFonts({kFreeSans, kDroid, kSymbola});
    const Ink drawn = Draw("A" + ch + "B");
    cache->SetFallbackFonts({});
    const Ink boxed = Draw("A" + ch + "B");
    for (const Ink* ink : {&drawn, &boxed}) {
      const int from = ink->FirstInkColumn(aEnd + 2);
      const int bStart = ink->LastInkColumn() - bWidth;
      EXPECT_GT(bStart - from, 20) << ch << (ink == &drawn ? " from its font" : " as a box") << " takes room";
      int inked = 0;
      for (int x = from; x < bStart - 2; ++x)
        for (int y = 0; y < ink->h; ++y) inked += ink->At(x, y) > 96;
      EXPECT_GT(inked, 60) << ch << (ink == &drawn ? " from its font" : " as a box") << " shows";
    }
    EXPECT_GE(FirstDifferentColumn(drawn, boxed), 0) << ch << ": its font draws it, not the box";
  }
}

TEST_F(ShapedText, AColourEmojiKeepsItsColoursBesideTintedLettersAtTheirHeight) {
  cache->SetFallbackFonts({kColourEmoji});
  int coloured = 0;
  const Ink ink = Draw("A" + kThumbsUp + "B", &coloured);
  EXPECT_GT(coloured, 100) << "the emoji is drawn in its own colours";
  int letters = 0;
  Draw("AB", &letters);
  EXPECT_EQ(letters, 0) << "the letters stay black";
  int top = ink.h, bottom = -1;
  for (int y = 0; y < ink.h; ++y)
    for (int x = 0; x < ink.w; ++x)
      if (ink.At(x, y) > 96) top = std::min(top, y), bottom = std::max(bottom, y);
  const TextBlock& line = cache->Layout("AB", 48, false, 0);
  EXPECT_LE(bottom - top + 1, line.lineHeight) << "the emoji's picture is scaled to the label";
  EXPECT_EQ(cache->Layout("A" + kThumbsUp + "B", 48, false, 0).width, cache->Piece("A" + kThumbsUp + "B", 48, false).w)
      << "measured as wide as it is drawn";
}

}  // namespace
}  // namespace backend
#endif
