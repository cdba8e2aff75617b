#pragma once
// The desktop window: a resizable portrait window showing the 540x960 picture letterboxed,
// the mouse acting as a finger, Escape as the back key, typed text, focus loss and
// minimising as the application pause, and a real-time frame clock.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/letterbox.h"
#include "engine/backend.h"

namespace backend {

class SdlRenderer;
class SdlAudio;

class SdlWindowPlatform : public engine::Platform {
 public:
  // Opens the window; null with `error` set when there is no display or no renderer.
  // A window of width x height pixels, or (0) of the design size, smaller on short screens.
  static std::unique_ptr<SdlWindowPlatform> Create(const std::string& title, std::string* error = nullptr,
                                                   int width = 0, int height = 0);
  ~SdlWindowPlatform() override;

  std::vector<engine::InputEvent> PollEvents() override;
  // Real seconds since the previous call, at most kMaxFrameSeconds; also caps the loop at
  // about 60 frames a second when the display does not wait for vertical sync.
  double FrameSeconds() override;
  engine::Renderer* GetRenderer() override;
  engine::AudioOut* GetAudio() override;

  // The SDL renderer's name ("opengl", "software", ...), for the start-up log.
  std::string RendererName() const;
  // Maps a window position (window units, as mouse events report) to design coordinates.
  engine::Vec2 WindowToDesign(engine::Vec2 window) const;
  // Sets the window's client size (tests and tools).
  void SetWindowSize(int w, int h);

  static constexpr double kMaxFrameSeconds = 0.1;

 private:
  struct Impl;
  explicit SdlWindowPlatform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace backend
