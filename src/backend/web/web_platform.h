#pragma once
// The game in a browser page: the SDL window drawn into the page's canvas (which fills the
// viewport, at the device's pixel ratio, letterboxed as in the desktop window), with what the
// page reports besides: the History API's back gesture as the back key, the page hidden or
// shown as the application pause and resume. The browser paces the frames (the app's loop is
// driven by it), so nothing here ever sleeps.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace backend {

class SdlWindowPlatform;

class WebPlatform : public engine::Platform {
 public:
  // Opens the canvas's window; null with `error` set when the page has no canvas or WebGL.
  static std::unique_ptr<WebPlatform> Create(const std::string& title, std::string* error = nullptr);
  ~WebPlatform() override;

  std::vector<engine::InputEvent> PollEvents() override;
  // Real seconds since the previous frame, at most kMaxFrameSeconds; never waits.
  double FrameSeconds() override;
  engine::Renderer* GetRenderer() override;
  engine::AudioOut* GetAudio() override;
  std::string RendererName() const;

  // What the page reports (called from its event handlers, between frames).
  static void PageBack();
  static void PageHidden(bool hidden);
  static void ContentAdded();

  static constexpr double kMaxFrameSeconds = 0.1;

 private:
  explicit WebPlatform(std::unique_ptr<SdlWindowPlatform> window);
  std::unique_ptr<SdlWindowPlatform> window;
  std::chrono::steady_clock::time_point last;
  bool firstFrame = true;
  int frameSecondsCalls = 0;
  bool hidden = false;
};

}  // namespace backend
