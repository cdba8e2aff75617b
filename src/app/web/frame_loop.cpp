#include "app/frame_loop.h"

#include <emscripten.h>

#include <cstring>
#include <memory>
#include <string>

namespace app {
namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
  PageRequests requests;
};
Loop* current = nullptr;  // the page's one run; kept until the page closes

void Frame(void*) {
  if (!current || current->frame()) return;
  emscripten_cancel_main_loop();
  current->finish();
}
}  // namespace

// Why never a loop of our own here: the page must hand control back to the browser after every
// frame (drawing, input, fetches and storage all happen between frames).
int RunFrameLoop(bool headless, std::function<bool()> frame, std::function<int()> finish, PageRequests requests) {
  current = new Loop{std::move(frame), std::move(finish), std::move(requests)};
  // A headless page run (tests) steps as fast as the browser lets it; a window follows the display.
  emscripten_set_main_loop_arg(Frame, nullptr, headless ? 1000 : 0, 0);
  return 0;
}

}  // namespace app

// The page asks for the frame figures (`?frame-stats=1`): they are written to the run's file now.
extern "C" {
EMSCRIPTEN_KEEPALIVE void dressup_report_frame_stats() {
  if (app::current && app::current->requests.reportFigures) app::current->requests.reportFigures();
}

// The state dump, for the page's tests (the same JSON as the desktop's `dump`); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* dressup_state() {
  const std::string text = app::current && app::current->requests.state ? app::current->requests.state() : "{}";
  return strdup(text.c_str());
}
}
