#pragma once
// Drives the game from a scenario script, one command per line ("#" starts a comment line):
//   wait SECONDS | frames N | load SCENE | wait-scene NAME [TIMEOUT] | wait-active PATH [TIMEOUT]
//   tap TARGET | back | type PATH TEXT | drag X1 Y1 X2 Y2 [SECONDS [hold]]
//   ("hold" keeps the pointer down; the next drag continues that press)
//   pref-set KEY int|string VALUE | pause | resume
//   expect-scene NAME | expect-active PATH | expect-inactive PATH | expect-text PATH TEXT
//   expect-pref KEY VALUE | expect-field CLASS.FIELD VALUE | expect-sound CLIP COUNT
//   expect-log TEXT | expect-no-log TEXT | dump [FILE] | shot FILE | quit
// plus commands that areas register (RegisterCommand). TARGET/PATH: a path, a unique bare
// name or path suffix, or "label text" of a button. Timeouts are game seconds (default 30).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

class ScenarioRunner {
 public:
  // An extra command: gets its arguments, returns false with `error` set when they are bad.
  using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
  static void RegisterCommand(const std::string& name, Command handler);

  // Parses a script. False (with a message naming the line) for unknown commands or bad
  // arguments; the run should then end with exit code 2.
  bool Load(const std::string& script, std::string& error);

  // Called before each frame: runs commands until one needs frames to pass, and queues this
  // frame's input into `events`.
  void BeforeFrame(engine::World& world, std::vector<engine::InputEvent>& events);
  bool Finished() const { return finished; }
  int ExitCode() const { return exitCode; }
  const std::string& Message() const { return message; }

 private:
  struct Line {
    int number;
    std::vector<std::string> words;
  };
  bool Execute(engine::World& world, const Line& line, std::vector<engine::InputEvent>& events);
  void Fail(const Line& line, const std::string& what);

  std::vector<Line> lines;
  size_t next = 0;
  bool finished = false;
  int exitCode = 0;
  std::string message;
  // State of the command that spans frames.
  bool waiting = false;
  double waitUntil = 0;
  int framesLeft = 0;
  std::function<bool()> waitCondition;
  std::string waitFailure;
  std::vector<engine::InputEvent> dragEvents;  // one per frame
  std::unique_ptr<engine::LogCapture> logs = std::make_unique<engine::LogCapture>();
};

}  // namespace app
