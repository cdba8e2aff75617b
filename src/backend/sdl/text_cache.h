#pragma once
// Fonts, laid-out labels and white textures of text pieces, cached across frames (labels
// rarely change) and dropped when unused for a while. Text is rendered white and tinted when
// drawn, so one texture serves every colour and the mask passes. A character the label's font
// lacks is drawn with the first installed fallback font that has it, or else as the label
// font's missing-glyph box; every run is shaped in its own script and direction. Colour emoji
// (scaled to the label's height) go to a second texture of the piece, drawn untinted.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdl/font_fallback.h"
#include "backend/sdl/text_layout.h"

// Why: declared, not included, so code without SDL's headers (tests) can use the cache.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace backend {

struct TextBlock {
  std::vector<TextLine> lines;
  int lineHeight = 0;
  int width = 0;   // widest line
  int height = 0;  // lines * lineHeight
  uint64_t lastUsed = 0;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  // Colour glyphs (emoji of a colour font) of the same piece, at the same place: drawn over
  // `texture` untinted; null when the piece has none.
  SDL_Texture* colour = nullptr;
  int w = 0, h = 0;
  uint64_t lastUsed = 0;
};

// A label's box and sizing, in the pixels it is drawn in (what a text DrawCmd asks for).
struct LabelBox {
  int width = 0;     // lines wrap to it (<= 0: no wrapping)
  float height = 0;  // only best fit reads it
  int fontSize = 24;
  int minFontSize = 0;   // above 0: best fit, the largest size down to this one at which the text fits
  bool oneLine = false;  // never wraps; a wider line keeps what shows in the box
  bool showEnd = false;  // a cut line shows its end instead of its start
};

struct LabelLayout {
  const TextBlock* block = nullptr;
  int fontSize = 0;  // the size the label is drawn at
};

// True when a laid-out text fits a box: no word broken between characters, no line wider than
// the box, the lines no taller than it (the gap below the last line may hang out of it).
bool FitsBox(const TextBlock& block, int boxWidth, float boxHeight);

class TextCache {
 public:
  // Textures are made with `renderer`; without one, layouts and piece sizes still work.
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Call at the start of every frame; evicts entries unused for long.
  void BeginFrame(uint64_t frame);
  // False when no font file could be opened (text then draws nothing; logged once).
  bool HasFonts();
  // The wrapped layout of a rich label at a pixel size (maxWidth <= 0: no wrapping).
  const TextBlock& Layout(const std::string& text, int pixelSize, bool bold, int maxWidth);
  // A label laid out as its box asks: wrapped or on one line (cut to what shows), at its own
  // size or at its best fit.
  LabelLayout Label(const std::string& text, bool bold, const LabelBox& box);
  // The largest size from maxSize down to minSize at which the text fits the box (minSize when
  // none does); oneLine measures the text unwrapped.
  int BestFit(const std::string& text, bool bold, int maxSize, int minSize, int boxWidth, float boxHeight,
              bool oneLine);
  // A white texture of one styled piece; texture null when it cannot be rendered or when no
  // font has any of its characters.
  const TextTexture& Piece(const std::string& text, int pixelSize, bool bold);
  // Replaces the fallback fonts found on the system (font files, tried in order).
  void SetFallbackFonts(std::vector<std::string> paths);
  // Font files may have been added since the fonts were looked for (a web page's later
  // package): looks again, and when the fallbacks found differ, lays out and draws every label
  // anew with them. True when they differ.
  bool LookForFontsAgain();

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  // Closes the fallback fonts and forgets every layout and piece: the next ones use `paths`.
  void UseFallbacks(std::vector<std::string> paths);
  // The block under `key`, laid out by `lines` when it is new (or was laid out without fonts).
  template <class MakeLines>
  const TextBlock& Block(const std::string& key, int pixelSize, MakeLines&& lines);
  // The font of run font index `font` (0: the label's own) at a size; null if it cannot open.
  TTF_Font* RunFont(int font, int pixelSize, bool bold);
  bool HasGlyph(int font, int pixelSize, bool bold, char32_t cp);
  std::vector<FontRun> Runs(const std::string& text, int pixelSize, bool bold);
  // The run's font, set to shape in the run's script and direction.
  TTF_Font* ShapedFont(const FontRun& run, int pixelSize, bool bold);
  // 1 for fonts drawn at any size; for a font of fixed-size pictures (colour emoji), what its
  // pictures are scaled by to stand as tall as the label's letters.
  float RunScale(int font, int pixelSize, bool bold);
  int Width(std::string_view text, int pixelSize, bool bold);
  struct Rendered {
    SDL_Surface* tinted = nullptr;  // white, tinted when drawn
    SDL_Surface* colour = nullptr;  // colour glyphs, or null
  };
  Rendered Render(const std::string& text, int pixelSize, bool bold);
  void Drop(TextTexture& piece);

  SDL_Renderer* renderer;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::map<std::pair<int, int>, TTF_Font*> fallbackFonts;  // (fallback index, size)
  std::map<std::pair<int, int>, float> fallbackScales;     // (fallback index, size)
  std::map<int, TTF_Font*> probes;                         // one face per fallback for glyph questions (any size)
  std::vector<std::string> fallbackPaths;
  bool fallbacksChosen = false;  // set by SetFallbackFonts: no system search
  std::unordered_map<std::string, TextBlock> blocks;
  std::unordered_map<std::string, TextTexture> pieces;
  std::string regularPath, boldPath;
  bool searched = false;
  uint64_t frame = 0;
};

}  // namespace backend
