#include "backend/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "backend/sdl/sdl_window_platform.h"
#include "engine/log.h"

namespace backend {
namespace {
// Events the page reported since the last frame.
std::vector<engine::InputEvent>& PageEvents() {
  static std::vector<engine::InputEvent> events;
  return events;
}
bool pageHidden = false;
bool contentAdded = false;
}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::Create(const std::string& title, std::string* error) {
  std::unique_ptr<SdlWindowPlatform> window = SdlWindowPlatform::Create(title, error);
  if (!window) return nullptr;
  return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(window)));
}

WebPlatform::WebPlatform(std::unique_ptr<SdlWindowPlatform> w)
    : window(std::move(w)), last(std::chrono::steady_clock::now()) {}
WebPlatform::~WebPlatform() = default;

void WebPlatform::PageBack() { PageEvents().push_back({engine::InputEvent::Kind::Back, {}, ""}); }

void WebPlatform::PageHidden(bool now) {
  if (now == pageHidden) return;
  pageHidden = now;
  PageEvents().push_back({now ? engine::InputEvent::Kind::Pause : engine::InputEvent::Kind::Resume, {}, ""});
}

void WebPlatform::ContentAdded() { contentAdded = true; }

std::vector<engine::InputEvent> WebPlatform::PollEvents() {
  std::vector<engine::InputEvent> out = window->PollEvents();
  if (std::exchange(contentAdded, false)) window->GetRenderer()->ContentAdded();
  using K = engine::InputEvent::Kind;
  for (engine::InputEvent& e : PageEvents()) {
    // Why: the window's own focus pause and the page's visibility are one state for the game.
    if (e.kind == K::Pause || e.kind == K::Resume) {
      if ((e.kind == K::Pause) == hidden) continue;
      hidden = e.kind == K::Pause;
    }
    out.push_back(std::move(e));
  }
  PageEvents().clear();
  // A closed page is never a quit the game asks about: the browser ends it.
  std::erase_if(out, [](const engine::InputEvent& e) { return e.kind == K::Quit; });
  return out;
}

double WebPlatform::FrameSeconds() {
  // Why the second call: a frame's FrameSeconds comes before its drawing, so the first frame
  // has reached the canvas when the second asks.
  if (++frameSecondsCalls == 2)
    engine::Log("window: first frame shown " + std::to_string(static_cast<long>(emscripten_get_now())) +
                " ms after the page opened");
  const auto now = std::chrono::steady_clock::now();
  const double dt = std::chrono::duration<double>(now - last).count();
  last = now;
  if (firstFrame) {
    firstFrame = false;
    return 1.0 / 60.0;
  }
  return std::clamp(dt, 0.0, kMaxFrameSeconds);
}

engine::Renderer* WebPlatform::GetRenderer() { return window->GetRenderer(); }
engine::AudioOut* WebPlatform::GetAudio() { return window->GetAudio(); }
std::string WebPlatform::RendererName() const { return window->RendererName(); }

}  // namespace backend

extern "C" {
EMSCRIPTEN_KEEPALIVE void dressup_page_back() { backend::WebPlatform::PageBack(); }
EMSCRIPTEN_KEEPALIVE void dressup_page_hidden(int hidden) { backend::WebPlatform::PageHidden(hidden != 0); }
EMSCRIPTEN_KEEPALIVE void dressup_content_added() { backend::WebPlatform::ContentAdded(); }
}
