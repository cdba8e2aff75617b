#include "backend/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "backend/sdl/sdl_window_platform.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"

extern "C" {
// backend/web/web_platform.js
int dressup_js_content_to_come(char* buffer, int size);
void dressup_js_typing(int focused, float x, float y, float w, float h, const char* text);
}

namespace backend {
namespace {
// What the page reported since the last frame.
std::vector<engine::InputEvent>& PageEvents() {
  static std::vector<engine::InputEvent> events;
  return events;
}
std::vector<std::string>& PartsIn() {
  static std::vector<std::string> parts;
  return parts;
}
bool pageHidden = false;

bool IsTyping(const engine::InputEvent& e) {
  return e.kind == engine::InputEvent::Kind::Text || e.kind == engine::InputEvent::Kind::Key;
}
bool TypingPending() { return std::any_of(PageEvents().begin(), PageEvents().end(), IsTyping); }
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

void WebPlatform::ContentAdded(const std::string& part) { PartsIn().push_back(part); }

void WebPlatform::PageText(const std::string& utf8) {
  if (!utf8.empty()) PageEvents().push_back({engine::InputEvent::Kind::Text, {}, utf8});
}

void WebPlatform::PageKey(const std::string& key) {
  if (key == "Backspace" || key == "Return") PageEvents().push_back({engine::InputEvent::Kind::Key, {}, key});
}

void WebPlatform::ReportTyping() {
  Typing now;
  for (engine::InputField* f : engine::World::Get().FindAll<engine::InputField>()) {
    if (!f->focused || !f->isActiveAndEnabled()) continue;
    now.focused = true;
    now.rect = f->gameObject()->ScreenRect();
    now.text = f->text;
    break;
  }
  if (now.Same(typing)) return;
  typing = now;
  dressup_js_typing(now.focused ? 1 : 0, now.rect.x, now.rect.y, now.rect.w, now.rect.h, now.text.c_str());
}

std::vector<engine::InputEvent> WebPlatform::PollEvents() {
  // Why here, not when the platform is made: the world (made after it) starts with no part awaited.
  if (!std::exchange(askedForParts, true)) {
    char names[256] = {};
    if (dressup_js_content_to_come(names, sizeof names) > 0) {
      std::istringstream in(names);
      for (std::string part; in >> part;) engine::ExpectContentPart(part);
    }
  }
  // Why only when nothing typed waits: the field's text must already hold what the page sent,
  // or the page would take back what was just typed.
  if (!TypingPending()) ReportTyping();
  // Why the page's typing first: it went into the field while the field held the focus, and a
  // press elsewhere in the same frame (which lets the field go) came after it.
  std::vector<engine::InputEvent> out;
  for (engine::InputEvent& e : PageEvents())
    if (IsTyping(e)) out.push_back(std::move(e));
  std::erase_if(PageEvents(), IsTyping);
  for (engine::InputEvent& e : window->PollEvents()) out.push_back(std::move(e));
  if (!PartsIn().empty()) {
    for (const std::string& part : PartsIn()) engine::ContentPartDone(part);
    PartsIn().clear();
    window->GetRenderer()->ContentAdded();
  }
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
EMSCRIPTEN_KEEPALIVE void dressup_content_added(const char* part) {
  backend::WebPlatform::ContentAdded(part ? part : "");
}
EMSCRIPTEN_KEEPALIVE void dressup_page_text(const char* utf8) { backend::WebPlatform::PageText(utf8 ? utf8 : ""); }
EMSCRIPTEN_KEEPALIVE void dressup_page_key(const char* key) { backend::WebPlatform::PageKey(key ? key : ""); }
}
