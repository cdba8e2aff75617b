#pragma once
// Who drives the frames. The desktop (and node) loops until the run is over; in a browser the
// page's display refresh calls one frame at a time, so RunFrameLoop returns at once there and
// the run ends from inside a later frame.
#include <functional>
#include <string>

namespace app {

// What a page may ask of the run between frames (a desktop run never asks).
struct PageRequests {
  std::function<void()> reportFigures;  // writes the --frame-stats figures now
  std::function<std::string()> state;   // the state dump (scene, objects, texts, layout) as JSON
};

// Calls frame() until it returns false, then returns finish() (the exit code). headless: the
// run draws nothing (frames as fast as they come).
int RunFrameLoop(bool headless, std::function<bool()> frame, std::function<int()> finish, PageRequests requests);

}  // namespace app
