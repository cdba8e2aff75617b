#pragma once
// The renderer over an SDL_Renderer: draws a frame's DrawList (images with tint, 9-slice
// panels, fills, rich wrapped text, clip rectangles, sprite masks) into a frame texture,
// then shows it letterboxed in the window or keeps it for Capture. The window build and the
// off-screen renderer share this one class; only the SDL_Renderer under it differs.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/letterbox.h"
#include "engine/backend.h"

struct SDL_Renderer;

namespace backend {

class SdlRenderer : public engine::Renderer {
 public:
  enum class Output {
    Window,     // each frame is presented letterboxed in the renderer's window
    Offscreen,  // frames stay in memory for Capture
  };
  // Draws with `renderer` (not owned; it must outlive this object).
  SdlRenderer(SDL_Renderer* renderer, Output output);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Render(const engine::DrawList& list) override;
  bool Capture(const std::string& pngPath) override;
  std::optional<engine::Vec2> ImageSize(const std::string& image) override;
  bool AddImageFromMemory(const std::string& name, const std::vector<unsigned char>& bytes) override;
  void Prefetch(const std::vector<std::string>& images) override;
  void ExpectScales(const std::vector<engine::PictureScale>& scales) override;
  void ContentAdded() override;
  // Pictures asked for ahead that are not ready to draw yet.
  size_t PicturesPending() const;
  // True when the last frame left out pictures still being decoded (a window shows them later).
  bool LastFrameMissedPictures() const;
  // Pictures held as textures now.
  size_t PicturesLoaded() const;
  // Bytes the pictures' textures hold (every size of each, silhouettes too), and the bytes of
  // the stretched copies kept of them.
  size_t PictureBytes(const std::string& prefix = "") const;
  size_t StretchBytes() const;

  // Where the picture sat in the window at the last present (Window output).
  Letterbox LastLetterbox() const;
  // Number of frames rendered so far.
  unsigned long long FrameCount() const;
  // Window output: a frame that repeats the last one presents nothing (the window still shows
  // it); after this call (the window was exposed or resized) the next frame presents anyway.
  void ShowAgain();
  // Frames handed to the display so far.
  unsigned long long PresentCount() const;
  // Pixels of the frame the last Render drew again (0 when it repeated the frame before).
  long LastRedrawnPixels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace backend
