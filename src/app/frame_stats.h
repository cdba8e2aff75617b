#pragma once
// `--frame-stats FILE`: how long each frame worked and how long the game took to show its
// first frame, as
//   {"frames": [[seconds since process start, "SceneName", work ms], ...],
//    "startupMs": ms from process start to the first presented frame}
// Work is a frame's time from its start to its present call, without pacing waits. Rows go to
// the file as the frames end (through a buffer), so a run of any length keeps none of them in
// memory; Write closes the list and adds the start-up time.
#include <cstdio>
#include <string>

namespace app {

class FrameStats {
 public:
  // Starts the clock of the run and opens `path` for the rows.
  explicit FrameStats(std::string path);
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;
  // Called at the start of every frame of the loop.
  void BeginFrame();
  // Called after every frame with the scene that was active in it.
  void EndFrame(const std::string& scene);
  // Ends the file; false (and one log line) when it could not be written. Once only.
  bool Write();

  // Milliseconds since the process started (from the kernel's start time when it is known).
  double MsSinceProcessStart() const;

 private:
  std::string path;
  std::FILE* file = nullptr;
  bool failed = false;  // a row could not be written
  long rows = 0;
  double processStartMs = 0;  // on the boot clock
  double startupMs = -1;
  double frameStartMs = 0;
};

}  // namespace app
