#pragma once
// Writes a session, as it is played, as a scenario script that replays it exactly:
//   a comment header (how the game was started and how to replay it), the seed, the
//   preferences the session started from, then frame by frame every input event
//   ("input press X Y", ...), every script command that acted on the game directly, and the
//   frames between them ("frames N" at the fixed step, "step SECONDS" for a frame of another
//   length, as the window's frames are).
// Every line goes to the file as soon as it is complete (no buffer in between), so a killed
// game leaves a file that replays up to its last line; on a crash signal the frames counted
// since the last line are written too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace scenario {

class SessionRecorder {
 public:
  // What the game was started with (for the header and the first lines).
  struct Start {
    bool window = false;
    uint64_t seed = 0;
    std::string dataDir;                // as given on the command line (empty: the default)
    std::string contentDir;             // as given on the command line
    std::string script;                 // the script that drove the session, if any
    std::vector<std::string> settings;  // --set key=value
    double fixedStep = 1.0 / 60.0;      // frames of this length are counted, not written one by one
  };

  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Creates (or empties) `path` and writes the header, the seed and the current preferences.
  // False with `why` set when the file cannot be written. Call before the first frame.
  bool Open(const std::string& path, const Start& start, std::string& why);
  // A script command that acted on the game directly (typing into a field, a preference, a
  // scene load, a scripted network); written as it stands, in the frame it ran in, after that
  // frame's input. `framesItLetsPass`: the frames its own wait lets pass, this one included
  // (a scene load waits one), which the replay of the line lets pass again by itself.
  void Command(const std::string& line, int framesItLetsPass);
  // Just before each frame: the frame's input events and its length in seconds.
  void Frame(const std::vector<engine::InputEvent>& events, double seconds);
  // When the session ends; `quit` tells whether the game quit (else the replay's own last
  // frame, after its script has ended, stands for the last one counted here).
  void Finish(bool quit);

  bool IsOpen() const { return fd >= 0; }
  // True when a recording made at `path` would replace the script file `script` being played
  // (the same file, also through another path, a symbolic or a hard link); false for "-".
  static bool WouldReplace(const std::string& path, const std::string& script);

 private:
  void WriteLine(const std::string& line);
  void WriteActs();
  void FlushFrames(int keep = 0);

  int fd = -1;
  double fixedStep = 1.0 / 60.0;
  std::vector<std::string> actsThisFrame;  // written with the frame's input, after it
  int framesCovered = 0;                   // frames an acting command's own wait lets pass
};

}  // namespace scenario
