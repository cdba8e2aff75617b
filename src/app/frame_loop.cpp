/*
 * Blocks until frame returns false; finish then supplies the exit code.
 */
#include "app/frame_loop.h"

namespace app {

int RunFrameLoop(bool, std::function<bool()> frame, std::function<int()> finish, PageRequests) {
  while (frame()) {
  }
  return finish();
}

}  // namespace app
