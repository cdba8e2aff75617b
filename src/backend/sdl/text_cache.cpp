#include "backend/sdl/text_cache.h"

#include <algorithm>
#include <filesystem>

#include "engine/content.h"
#include "engine/log.h"

namespace backend {
namespace {
constexpr uint64_t kEvictAfterFrames = 600;
constexpr uint64_t kEvictCheckEvery = 60;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

// Why: the content folder may ship its own fonts; the system's DejaVu is the usual source.
std::string FindFont(const std::vector<std::string>& candidates) {
  std::error_code ec;
  for (const std::string& c : candidates) {
    if (std::filesystem::is_regular_file(c, ec)) return c;
  }
  return "";
}

std::string Key(const std::string& text, int size, bool bold, int maxWidth) {
  return std::to_string(size) + (bold ? "b" : "r") + std::to_string(maxWidth) + "|" + text;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* r) : renderer(r) {}

TextCache::~TextCache() {
  for (auto& [k, p] : pieces) {
    if (p.texture) SDL_DestroyTexture(p.texture);
  }
  for (auto& [k, f] : fonts) {
    if (f) TTF_CloseFont(f);
  }
}

void TextCache::BeginFrame(uint64_t f) {
  frame = f;
  if (frame % kEvictCheckEvery != 0) return;
  std::erase_if(blocks, [&](const auto& kv) { return kv.second.lastUsed + kEvictAfterFrames < frame; });
  std::erase_if(pieces, [&](const auto& kv) {
    if (kv.second.lastUsed + kEvictAfterFrames >= frame) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}

bool TextCache::HasFonts() {
  if (!searched) {
    searched = true;
    const std::string content = engine::ContentPath("fonts").string();
    regularPath = FindFont({content + "/DejaVuSans.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans.ttf",
                            "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                            "/usr/share/fonts/truetype/freefont/FreeSans.ttf"});
    boldPath = FindFont({content + "/DejaVuSans-Bold.ttf",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                         "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                         "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                         "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"});
    if (regularPath.empty() && !boldPath.empty()) regularPath = boldPath;
    if (regularPath.empty()) engine::Log("renderer: no font found (install fonts-dejavu-core); text is not drawn");
  }
  return !regularPath.empty();
}

TTF_Font* TextCache::Font(int size, bool bold) {
  size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
  auto key = std::make_pair(size, bold);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* f = nullptr;
  if (HasFonts()) {
    const std::string& path = bold && !boldPath.empty() ? boldPath : regularPath;
    f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
      engine::Log("renderer: cannot open font '" + path + "': " + TTF_GetError());
    } else {
      // No bold file: let FreeType embolden the regular face.
      if (bold && boldPath.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
  }
  fonts[key] = f;
  return f;
}

const TextBlock& TextCache::Layout(const std::string& text, int size, bool bold, int maxWidth) {
  TextBlock& b = blocks[Key(text, size, bold, maxWidth)];
  if (b.lastUsed == 0 || b.lineHeight == 0) {
    TTF_Font* regular = Font(size, false);
    if (regular) {
      auto measure = [&](std::string_view piece, bool isBold) {
        TTF_Font* f = isBold ? Font(size, true) : regular;
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, std::string(piece).c_str(), &w, &h) != 0) return 0;
        return w;
      };
      b.lines = LayoutText(ParseRichText(text, bold), maxWidth, measure);
      b.lineHeight = TTF_FontLineSkip(regular);
      b.width = 0;
      for (const TextLine& l : b.lines) b.width = std::max(b.width, l.width);
      b.height = b.lineHeight * static_cast<int>(b.lines.size());
    }
  }
  b.lastUsed = frame + 1;  // never 0, so "laid out" is told apart from "new"
  return b;
}

const TextTexture& TextCache::Piece(const std::string& text, int size, bool bold) {
  TextTexture& p = pieces[Key(text, size, bold, 0)];
  if (p.lastUsed == 0) {
    TTF_Font* f = Font(size, bold);
    SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s) {
      p.texture = SDL_CreateTextureFromSurface(renderer, s);
      p.w = s->w;
      p.h = s->h;
      SDL_FreeSurface(s);
      if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
  }
  p.lastUsed = frame + 1;
  return p;
}

}  // namespace backend
