#pragma once
// The game in a browser page: the SDL window drawn into the page's canvas (which fills the
// viewport, at the device's pixel ratio, letterboxed as in the desktop window), with what the
// page reports besides: the History API's back gesture as the back key, the page hidden or
// shown as the application pause and resume, the content packages that arrive after the first
// frame, and what is typed into the page's input element over the game's focused text field
// (which the platform tells the page about after every frame, so a phone opens its keyboard).
// The browser paces the frames (the app's loop is driven by it), so nothing here ever sleeps.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/math_types.h"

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
  static void ContentAdded(const std::string& part);  // a package the page loads after the first frame
  static void PageText(const std::string& utf8);      // typed into the page's input element
  static void PageKey(const std::string& key);        // Backspace or Return there

  static constexpr double kMaxFrameSeconds = 0.1;

 private:
  explicit WebPlatform(std::unique_ptr<SdlWindowPlatform> window);
  // Tells the page which text field takes typing now, when that or its text changed.
  void ReportTyping();

  struct Typing {
    bool focused = false;
    engine::Rect rect;
    std::string text;
    bool Same(const Typing& o) const {
      return focused == o.focused && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
             rect.h == o.rect.h && text == o.text;
    }
  };
  std::unique_ptr<SdlWindowPlatform> window;
  std::chrono::steady_clock::time_point last;
  bool firstFrame = true;
  int frameSecondsCalls = 0;
  bool hidden = false;
  bool askedForParts = false;
  Typing typing;
};

}  // namespace backend
