#pragma once
// Where a frame's own work ends: the frame loop starts each frame here, the window marks the
// moment it hands the picture to the display and any wait it makes for pacing, so a frame's
// work can be told apart from waiting for the next one. Frame loop thread only.
namespace engine {

struct FrameClock {
  // Called by the frame loop when a frame begins.
  static void BeginFrame();
  // Called just before the finished picture is handed to the display (the present call).
  static void MarkPresent();
  // Called after a pacing wait of `seconds` that belongs to no frame's work.
  static void AddWait(double seconds);
  // Milliseconds of work of the frame begun last: from its start to its present call (or to
  // now when it presented nothing), less its waits.
  static double WorkMs();
  // Milliseconds since this frame's present call (0 when it presented nothing).
  static double MsSincePresent();
};

}  // namespace engine
