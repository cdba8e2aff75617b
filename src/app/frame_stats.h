#pragma once
// `--frame-stats FILE`: how long each frame worked and how long the game took to show its
// first frame, written at exit as
//   {"startupMs": ms from process start to the first presented frame,
//    "frames": [[seconds since process start, "SceneName", work ms], ...]}
// Work is a frame's time from its start to its present call, without pacing waits.
#include <string>
#include <vector>

namespace app {

class FrameStats {
 public:
  // Starts the clock of the run; `path` is where Write puts the figures.
  explicit FrameStats(std::string path);
  // Called at the start of every frame of the loop.
  void BeginFrame();
  // Called after every frame with the scene that was active in it.
  void EndFrame(const std::string& scene);
  // Writes the file; false (and one log line) when it cannot be written.
  bool Write() const;

  // Milliseconds since the process started (from the kernel's start time when it is known).
  double MsSinceProcessStart() const;

 private:
  struct Frame {
    double seconds;
    std::string scene;
    double workMs;
  };
  std::string path;
  double processStartMs = 0;  // on the boot clock
  double startupMs = -1;
  double frameStartMs = 0;
  std::vector<Frame> frames;
};

}  // namespace app
