#pragma once
// Fonts, laid-out labels and white textures of text pieces, cached across frames (labels
// rarely change) and dropped when unused for a while. Text is rendered white and tinted when
// drawn, so one texture serves every colour and the mask passes.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdl/text_layout.h"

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
  int w = 0, h = 0;
  uint64_t lastUsed = 0;
};

class TextCache {
 public:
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
  // A white texture of one styled piece; texture null when it cannot be rendered.
  const TextTexture& Piece(const std::string& text, int pixelSize, bool bold);

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  SDL_Renderer* renderer;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::unordered_map<std::string, TextBlock> blocks;
  std::unordered_map<std::string, TextTexture> pieces;
  std::string regularPath, boldPath;
  bool searched = false;
  uint64_t frame = 0;
};

}  // namespace backend
