#pragma once
// The renderer without a window: SDL's software renderer over a memory surface. The headless
// runner uses it for screenshots (`shot FILE`), tests and benchmarks use it for pixel checks.
// It needs no display and no video driver.
#include <memory>

#include "backend/sdl/sdl_renderer.h"

namespace backend {

class OffscreenRenderer : public engine::Renderer {
 public:
  // Null (and one log line) when SDL cannot make the surface or the renderer. With
  // Output::Window frames are drawn as a window draws them (kept layers, repeated frames
  // shown again), into the surface instead of a window (benchmarks replay screens so).
  // A surface of another size than the 540x960 design screen draws the frame at its
  // letterbox scale, as a window of that size does; Output::Offscreen captures it at that
  // size (1080x1920 gives pictures twice the design size).
  static std::unique_ptr<OffscreenRenderer> Create(SdlRenderer::Output output = SdlRenderer::Output::Offscreen,
                                                   int width = engine::kScreenWidth,
                                                   int height = engine::kScreenHeight);
  ~OffscreenRenderer() override;

  void Render(const engine::DrawList& list) override { drawer->Render(list); }
  bool Capture(const std::string& pngPath) override { return drawer->Capture(pngPath); }
  std::optional<engine::Vec2> ImageSize(const std::string& image) override { return drawer->ImageSize(image); }
  bool AddImageFromMemory(const std::string& name, const std::vector<unsigned char>& bytes) override {
    return drawer->AddImageFromMemory(name, bytes);
  }
  void Prefetch(const std::vector<std::string>& images) override { drawer->Prefetch(images); }
  void ExpectScales(const std::vector<engine::PictureScale>& scales) override { drawer->ExpectScales(scales); }
  // Pictures asked for ahead that are not ready to draw yet.
  size_t PicturesPending() const { return drawer->PicturesPending(); }
  bool LastFrameMissedPictures() const { return drawer->LastFrameMissedPictures(); }
  size_t PicturesLoaded() const { return drawer->PicturesLoaded(); }
  long LastRedrawnPixels() const { return drawer->LastRedrawnPixels(); }
  size_t PictureBytes(const std::string& prefix = "") const { return drawer->PictureBytes(prefix); }
  size_t StretchBytes() const { return drawer->StretchBytes(); }

 private:
  struct Resources;
  OffscreenRenderer(std::unique_ptr<Resources> res, SdlRenderer::Output output);
  std::unique_ptr<Resources> res;
  std::unique_ptr<SdlRenderer> drawer;
};

}  // namespace backend
