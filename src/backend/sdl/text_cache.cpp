/*
 * Turns label text into measured lines and into textures ready to draw, and keeps both between
 * frames. Label and Layout go through Block, which measures with Width; Piece draws through
 * Render. Width and Render both split text with Runs and take fonts and scales from the same
 * helpers, so measuring and drawing agree. Font number 0 is the label font and n above 0 is entry
 * n - 1 of the fallback list. BeginFrame sets the frame number that stamps entries and drops the
 * ones long unused, so it belongs before the frame's lookups.
 */
#include "backend/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/content.h"
#include "engine/log.h"

namespace backend {
namespace {
// Both are counted in frames. A piece used in frame 100 is stamped 101 and stays valid up to frame
// 701, so the check in frame 720 is the one that drops it.
constexpr uint64_t kEvictAfterFrames = 600;
constexpr uint64_t kEvictCheckEvery = 60;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

// The first candidate that is there and opens as a font. Why: the content folder may ship
// its own fonts, and a damaged one must not blank every label; the system's DejaVu is the
// usual source. Files that are there but do not open are added to `damaged`, with the reason.
using Damaged = std::vector<std::pair<std::string, std::string>>;
// Missing files are passed over silently; only a file that exists and fails to open is reported.
// The probe font is closed again because callers need just the path, and an empty result means no
// candidate worked.
std::string FindFont(const std::vector<std::string>& candidates, Damaged& damaged) {
  std::error_code ec;
  for (const std::string& c : candidates) {
    if (!std::filesystem::is_regular_file(c, ec)) continue;
    if (TTF_Font* probe = TTF_OpenFont(c.c_str(), 16)) {
      TTF_CloseFont(probe);
      return c;
    }
    // The error text is read straight away, since a later SDL or SDL_ttf call may replace it.
    damaged.emplace_back(c, TTF_GetError());
  }
  return "";
}

// Fonts with glyphs the usual label fonts lack (symbols, other scripts), tried in this order
// after the content folder's own extra fonts. Missing files are skipped.
const char* const kSystemFallbacks[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/unifont/unifont.ttf",
};
constexpr int kProbeSize = 16;  // glyph coverage does not depend on the size

std::vector<std::string> FindFallbacks(const std::string& contentFonts, const std::string& regular,
                                       const std::string& bold, const Damaged& damaged) {
  std::vector<std::string> found;
  std::error_code ec;
  std::vector<std::string> own;
  // A missing folder sets `ec`, which ends the loop before its first pass and leaves just the
  // system fonts.
  for (std::filesystem::directory_iterator it(contentFonts, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file(ec) && (ext == ".ttf" || ext == ".otf" || ext == ".ttc"))
      own.push_back(it->path().string());
  }
  // Directory order is unspecified, and a font's position in the result is both its priority and
  // its number, so sorting keeps the choice the same from run to run.
  std::sort(own.begin(), own.end());
  for (const char* p : kSystemFallbacks) own.emplace_back(p);
  for (const std::string& p : own) {
    if (p == regular || p == bold || std::find(found.begin(), found.end(), p) != found.end()) continue;
    if (std::any_of(damaged.begin(), damaged.end(), [&](const auto& d) { return d.first == p; })) continue;
    if (std::filesystem::is_regular_file(p, ec)) found.push_back(p);
  }
  return found;
}

// `mode` tells wrapped layouts ('w') from one-line ones showing the start ('s') or end ('e').
std::string Key(const std::string& text, int size, bool bold, int width, char mode = 'w') {
  // Size 24, regular, wrapped at 300 gives "24rw300|Play". The text comes last, so whatever
  // characters it holds cannot be confused with the fields before the first bar.
  return std::to_string(size) + (bold ? "b" : "r") + mode + std::to_string(width) + "|" + text;
}
}  // namespace

// A line flagged breaksWord rejects the block whatever its size, which makes BestFit go on to a
// smaller font. With a line height of 28 the slack is 7, so two lines of 56 pixels still fit a box
// 50 high.
bool FitsBox(const TextBlock& block, int boxWidth, float boxHeight) {
  for (const TextLine& l : block.lines)
    if (l.breaksWord) return false;
  // Why: a line's skip includes the gap below it; the last line may use that gap of the box.
  const float slack = block.lineHeight * 0.25f;
  return block.width <= boxWidth && block.height <= boxHeight + slack;
}

TextCache::TextCache(SDL_Renderer* r) : renderer(r) {}

// Textures and fonts are released here by hand, so the renderer and SDL_ttf must still be up when
// the cache goes. Fonts that failed to open are stored as null, hence the checks.
TextCache::~TextCache() {
  for (auto& [k, p] : pieces) {
    Drop(p);
  }
  for (auto& [k, f] : fonts) {
    if (f) TTF_CloseFont(f);
  }
  for (auto& [k, f] : fallbackFonts) {
    if (f) TTF_CloseFont(f);
  }
  for (auto& [k, f] : probes) {
    if (f) TTF_CloseFont(f);
  }
}

// The flag makes the given list final: neither the first font search nor LookForFontsAgain
// replaces it afterwards.
void TextCache::SetFallbackFonts(std::vector<std::string> paths) {
  UseFallbacks(std::move(paths));
  fallbacksChosen = true;
}

// Only the fallback list is searched for again; the regular and bold paths stay as first found. An
// unchanged list returns false and leaves the caches alone, while true means every block and piece
// is gone and has to be asked for anew.
bool TextCache::LookForFontsAgain() {
  if (fallbacksChosen || !searched) return false;
  const std::string content = engine::ContentPath("fonts").string();
  std::vector<std::string> found = FindFallbacks(content, regularPath, boldPath, {});
  if (found == fallbackPaths) return false;
  UseFallbacks(std::move(found));
  return true;
}

// Fallback fonts, scales and probes are keyed by position in the path list, so a new list would
// give them the wrong file. Blocks and pieces go too, because their widths and pixels came from
// the old fonts. References handed out by Layout, Label or Piece are invalid after this.
void TextCache::UseFallbacks(std::vector<std::string> paths) {
  for (auto& [k, f] : fallbackFonts) {
    if (f) TTF_CloseFont(f);
  }
  for (auto& [k, f] : probes) {
    if (f) TTF_CloseFont(f);
  }
  fallbackFonts.clear();
  fallbackScales.clear();
  probes.clear();
  blocks.clear();
  for (auto& [k, p] : pieces) {
    Drop(p);
  }
  pieces.clear();
  fallbackPaths = std::move(paths);
}

void TextCache::BeginFrame(uint64_t f) {
  frame = f;
  if (frame % kEvictCheckEvery != 0) return;
  std::erase_if(blocks, [&](const auto& kv) { return kv.second.lastUsed + kEvictAfterFrames < frame; });
  for (auto it = pieces.begin(); it != pieces.end();) {
    if (it->second.lastUsed + kEvictAfterFrames >= frame) {
      ++it;
      continue;
    }
    // The textures are destroyed before the entry is erased, as erasing alone would lose the only
    // pointers to them.
    Drop(it->second);
    it = pieces.erase(it);
  }
}

bool TextCache::HasFonts() {
  if (!searched) {
    // Set before searching, so the disk is searched and the log written once even when no font
    // turns up.
    searched = true;
    const std::string content = engine::ContentPath("fonts").string();
    Damaged damaged;
    regularPath = FindFont({content + "/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                            "/usr/share/fonts/truetype/freefont/FreeSans.ttf"},
                           damaged);
    boldPath = FindFont({content + "/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                         "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                         "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"},
                        damaged);
    // With only a bold file present, both weights use it, and the check on regularPath below still
    // answers whether text can be drawn.
    if (regularPath.empty() && !boldPath.empty()) regularPath = boldPath;
    if (!damaged.empty()) {
      std::string list;
      for (const auto& [path, why] : damaged) list += (list.empty() ? "" : ", ") + path + " (" + why + ")";
      engine::LogOnce("renderer: cannot use the font file " + list + "; " +
                      (regularPath.empty() ? "text is not drawn" : "labels use " + regularPath));
    } else if (regularPath.empty()) {
      engine::LogOnce("renderer: no font found (install fonts-dejavu-core); text is not drawn");
    }
    if (!fallbacksChosen) fallbackPaths = FindFallbacks(content, regularPath, boldPath, damaged);
  }
  return !regularPath.empty();
}

TTF_Font* TextCache::Font(int size, bool bold) {
  // Clamping comes before the key is built, so sizes 2 and 4 share one entry.
  size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
  auto key = std::make_pair(size, bold);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* f = nullptr;
  if (HasFonts()) {
    const std::string& path = bold && !boldPath.empty() ? boldPath : regularPath;
    f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
      engine::LogOnce("renderer: cannot open font '" + path + "': " + TTF_GetError());
    } else {
      // No bold file: let FreeType embolden the regular face.
      if (bold && boldPath.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
  }
  // A null result is stored as well, so a font that fails to open is not tried again on each call.
  fonts[key] = f;
  return f;
}

// The callback runs only for a new entry or one that had no font before, and it must not remove
// anything from `blocks`, since `b` refers into that container while it runs. The returned
// reference holds until BeginFrame or UseFallbacks drops the entry.
template <class MakeLines>
const TextBlock& TextCache::Block(const std::string& key, int size, MakeLines&& lines) {
  TextBlock& b = blocks[key];
  if (b.lastUsed == 0 || b.lineHeight == 0) {
    // Opening the font first also triggers the font search, which fills the fallback list before
    // Width needs it. Without a font the block stays empty with a line height of 0.
    if (TTF_Font* regular = Font(size, false)) {
      b.lines = lines([&](std::string_view piece, bool isBold) { return Width(piece, size, isBold); });
      // The regular face sets the spacing for bold text too; at a skip of 28, three lines give a
      // height of 84.
      b.lineHeight = TTF_FontLineSkip(regular);
      b.width = 0;
      for (const TextLine& l : b.lines) b.width = std::max(b.width, l.width);
      b.height = b.lineHeight * static_cast<int>(b.lines.size());
    }
  }
  b.lastUsed = frame + 1;  // never 0, so "laid out" is told apart from "new"
  return b;
}

const TextBlock& TextCache::Layout(const std::string& text, int size, bool bold, int maxWidth) {
  return Block(Key(text, size, bold, maxWidth), size,
               [&](const MeasureText& measure) { return LayoutText(ParseRichText(text, bold), maxWidth, measure); });
}

// Finds the largest size that fits, taking it that a text too big at one size is too big at each
// larger one. For 10 to 30 with 22 as the answer, it tries 30, 20, 25, 22 and 23. When nothing
// fits, minSize is returned untested, so the caller may still get a block larger than the box.
int TextCache::BestFit(const std::string& text, bool bold, int maxSize, int minSize, int boxWidth, float boxHeight,
                       bool oneLine) {
  // With a minimum above the maximum, the range shrinks to maxSize alone.
  minSize = std::min(minSize, maxSize);
  auto fits = [&](int size) { return FitsBox(Layout(text, size, bold, oneLine ? 0 : boxWidth), boxWidth, boxHeight); };
  if (fits(maxSize)) return maxSize;
  // Why: a binary search keeps the sizes tried (and cached) to a handful each frame.
  int lo = minSize, hi = maxSize - 1;  // the answer lies in [lo, hi]; lo is the fallback
  while (lo < hi) {
    // Rounding up is what ends the loop: for lo 22 and hi 23 it tries 23, whereas rounding down
    // would try 22 and, if that fits, leave lo where it was.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// A minFontSize of 0 keeps the given size. Fitting comes first and cutting second, so a one-line
// text is shortened only to the width left at the chosen size, and a wrapped text that is still
// too tall is returned whole.
LabelLayout TextCache::Label(const std::string& text, bool bold, const LabelBox& box) {
  int size = box.fontSize;
  if (box.minFontSize > 0) size = BestFit(text, bold, size, box.minFontSize, box.width, box.height, box.oneLine);
  if (!box.oneLine) return {&Layout(text, size, bold, box.width), size};
  const char mode = box.showEnd ? 'e' : 's';
  // The cut lines depend on the width and on which end is shown, so they get a key of their own,
  // apart from the uncut layout BestFit stores under width 0.
  const TextBlock& block = Block(Key(text, size, bold, box.width, mode), size, [&](const MeasureText& measure) {
    std::vector<TextLine> lines = LayoutText(ParseRichText(text, bold), 0, measure);
    for (TextLine& l : lines) l = CutLine(l, box.width, box.showEnd, measure);
    return lines;
  });
  return {&block, size};
}

const TextTexture& TextCache::Piece(const std::string& text, int size, bool bold) {
  TextTexture& p = pieces[Key(text, size, bold, 0)];
  // A piece is rendered once. If that fails, the entry stays with null textures and is not tried
  // again until it has been evicted.
  if (p.lastUsed == 0) {
    const Rendered drawn = Render(text, size, bold);
    if (SDL_Surface* s = drawn.tinted) {
      // Without a renderer the size is still filled in and only the texture is missing. The
      // surfaces from Render belong to this method, which frees them after the upload.
      p.texture = renderer ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
      p.w = s->w;
      p.h = s->h;
      SDL_FreeSurface(s);
      if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
    if (SDL_Surface* c = drawn.colour) {
      p.colour = renderer ? SDL_CreateTextureFromSurface(renderer, c) : nullptr;
      SDL_FreeSurface(c);
      if (p.colour) SDL_SetTextureBlendMode(p.colour, SDL_BLENDMODE_BLEND);
    }
  }
  p.lastUsed = frame + 1;
  return p;
}

// The pointers are cleared but the map entry stays; removing it is up to the caller.
void TextCache::Drop(TextTexture& piece) {
  if (piece.texture) SDL_DestroyTexture(piece.texture);
  if (piece.colour) SDL_DestroyTexture(piece.colour);
  piece.texture = piece.colour = nullptr;
}

// ---- fallback fonts --------------------------------------------------------------------------

TTF_Font* TextCache::RunFont(int font, int size, bool bold) {
  if (font == 0) return Font(size, bold);
  const int index = font - 1;
  if (index < 0 || index >= static_cast<int>(fallbackPaths.size())) return nullptr;
  size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
  auto key = std::make_pair(index, size);
  if (auto it = fallbackFonts.find(key); it != fallbackFonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fallbackPaths[index].c_str(), size);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fallbackFonts[key] = f;
  // Why: a font of fixed-size pictures (a colour emoji font) opens at its one size whatever
  // size is asked for, much taller than the label; its pictures are scaled to the label's.
  float scale = 1;
  // At size 20 the limit is 44. A font 128 high beside a label font 24 high gets the scale 24 /
  // 128 = 0.1875.
  if (f && TTF_FontHeight(f) > 2 * size + 4) {
    TTF_Font* label = Font(size, bold);
    scale = static_cast<float>(label ? TTF_FontHeight(label) : size) / static_cast<float>(TTF_FontHeight(f));
  }
  fallbackScales[key] = scale;
  return f;
}

float TextCache::RunScale(int font, int size, bool bold) {
  // The RunFont call is needed for its side effect: it stores the scale, and without it the lookup
  // below would create an entry of 0 and the run would shrink to nothing.
  if (font == 0 || !RunFont(font, size, bold)) return 1;
  return fallbackScales[std::make_pair(font - 1, std::clamp(size, kMinPixelSize, kMaxPixelSize))];
}

bool TextCache::HasGlyph(int font, int size, bool bold, char32_t cp) {
  if (font == 0) {
    TTF_Font* f = Font(size, bold);
    return f && TTF_GlyphIsProvided32(f, cp);
  }
  const int index = font - 1;
  if (index < 0 || index >= static_cast<int>(fallbackPaths.size())) return false;
  // One probe per fallback serves all label sizes. A font that cannot be opened is kept as null
  // and from then on has no glyphs.
  auto it = probes.find(index);
  if (it == probes.end()) {
    TTF_Font* f = TTF_OpenFont(fallbackPaths[index].c_str(), kProbeSize);
    if (!f) engine::LogOnce("renderer: cannot open fallback font '" + fallbackPaths[index] + "': " + TTF_GetError());
    it = probes.emplace(index, f).first;
  }
  return it->second && TTF_GlyphIsProvided32(it->second, cp);
}

std::vector<FontRun> TextCache::Runs(const std::string& text, int size, bool bold) {
  // Why: nearly every label is plain ASCII, which the label fonts always have.
  if (IsPlainAscii(text)) return {{0, text, "Latn", false}};
  // The count includes the label font as number 0. It is read before HasGlyph runs, so the
  // fallback list has to be filled by then, either by the font search or by SetFallbackFonts.
  const int count = 1 + static_cast<int>(fallbackPaths.size());
  return SplitIntoRuns(text, count, [&](int font, char32_t cp) { return HasGlyph(font, size, bold, cp); });
}

// Measure or draw with the result before asking for another run, as the next call may change the
// script and direction of the same font.
TTF_Font* TextCache::ShapedFont(const FontRun& run, int size, bool bold) {
  TTF_Font* f = RunFont(run.font, size, bold);
  // Why every time: a font is shared by every run drawn with it, and HarfBuzz shapes each
  // piece of text in the script and direction set last (SDL_ttf guesses neither).
  if (f) {
    TTF_SetFontScriptName(f, run.script.c_str());
    TTF_SetFontDirection(f, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  }
  return f;
}

// Adds up the runs, rounding each after scaling: 128 pixels at 0.1875 count as 24. A run whose
// font is missing or cannot be measured adds nothing.
int TextCache::Width(std::string_view piece, int size, bool bold) {
  int total = 0;
  for (const FontRun& run : Runs(std::string(piece), size, bold)) {
    TTF_Font* f = ShapedFont(run, size, bold);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0)
      total += static_cast<int>(std::lround(w * RunScale(run.font, size, bold)));
  }
  return total;
}

namespace {
// `s` scaled by `k` (< 1) with linear filtering, halving first so every pass averages well.
SDL_Surface* Scaled(SDL_Surface* s, float k) {
  // Takes over `s` and frees it on every path, so callers must use only the result, which may be
  // null. For 136x128 at 0.1875 the goal is 26x24: two halvings give 34x32, a third would fall
  // below the goal, and the last stretch does the rest.
  const int w = std::max(1, static_cast<int>(std::lround(s->w * k)));
  const int h = std::max(1, static_cast<int>(std::lround(s->h * k)));
  while (s->w >= 2 * w && s->h >= 2 * h) {
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, s->w / 2, s->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!half || SDL_SoftStretchLinear(s, nullptr, half, nullptr) != 0) {
      if (half) SDL_FreeSurface(half);
      // A failed halving is not fatal; the final stretch then starts from the size reached so far.
      break;
    }
    SDL_FreeSurface(s);
    s = half;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_FreeSurface(s);
  return out;
}

// True when a run drawn in white came out with colours of its own (colour emoji).
bool HasColour(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    // Rows are found through the pitch, which can be larger than the visible width. Reading whole
    // Uint32 values requires a 32-bit surface.
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      // White text carries its smooth edges in alpha and keeps its colour near 255, so a clearly
      // darker channel means the glyph has colours. Nearly transparent pixels are left out, as
      // their colour hardly shows.
      if (a > 32 && (r < 200 || g < 200 || b < 200)) return true;
    }
  }
  return false;
}

SDL_Surface* Blank(int w, int h) {
  // A zero size gives null, which happens when no run could be drawn.
  SDL_Surface* out = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  return out;
}
}  // namespace

// The caller owns both surfaces, and either may be null. Text in the label font alone takes the
// short way, with no joining and no colour picture.
TextCache::Rendered TextCache::Render(const std::string& text, int size, bool bold) {
  const std::vector<FontRun> runs = Runs(text, size, bold);
  if (runs.empty()) return {};
  const SDL_Color white{255, 255, 255, 255};
  if (runs.size() == 1 && runs[0].font == 0) {
    TTF_Font* f = ShapedFont(runs[0], size, bold);
    return {f ? TTF_RenderUTF8_Blended(f, runs[0].text.c_str(), white) : nullptr, nullptr};
  }
  // Several fonts: each run drawn on its own, then set side by side on one baseline; colour
  // glyphs go to a picture of their own, which is not tinted.
  struct Part {
    SDL_Surface* surface;
    int ascent;
    bool colour;
  };
  std::vector<Part> parts;
  int width = 0, ascent = 0;
  for (const FontRun& run : runs) {
    TTF_Font* f = ShapedFont(run, size, bold);
    SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, run.text.c_str(), white) : nullptr;
    if (!s) continue;
    const float k = RunScale(run.font, size, bold);
    // Scaled has already freed the old surface when it returns null, so skipping the run leaks
    // nothing.
    if (k != 1 && !(s = Scaled(s, k))) continue;
    const int runAscent = static_cast<int>(std::lround(TTF_FontAscent(f) * k));
    parts.push_back({s, runAscent, run.font != 0 && HasColour(s)});
    width += s->w;
    ascent = std::max(ascent, runAscent);
  }
  int height = 0;
  bool anyColour = false;
  for (const Part& p : parts) {
    // Ascents of 20 and 15 put the second run 5 pixels lower; with surfaces 24 and 22 high the
    // picture becomes 27 high, not 24.
    height = std::max(height, ascent - p.ascent + p.surface->h);
    anyColour |= p.colour;
  }
  // Both pictures have the full size, so each glyph sits at the same place in either and they can
  // be drawn over each other without an offset.
  Rendered out{Blank(width, height), anyColour ? Blank(width, height) : nullptr};
  int x = 0;
  for (const Part& p : parts) {
    if (SDL_Surface* into = p.colour ? out.colour : out.tinted) {
      // Pixels are copied with their alpha as it is; blending would mix soft edges with the
      // transparent white underneath.
      SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};
      SDL_BlitSurface(p.surface, nullptr, into, &at);
    }
    // The position moves on even when the run went to the other picture or could not be copied,
    // which keeps the later runs in place.
    x += p.surface->w;
    SDL_FreeSurface(p.surface);
  }
  return out;
}

}  // namespace backend
