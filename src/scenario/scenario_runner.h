#pragma once
// Drives the game from a scenario script, one command per line ("#" starts a comment line).
// The commands are rows of one table (scenario_commands.cpp) plus rows that areas register;
// `dressup --script-help` prints them all with their arguments, as Help() does.
// TARGET/PATH: a path, a unique bare name or path suffix, or "label text" of a button.
// Times are game seconds; timeouts default to 30. Every argument is checked when the script
// loads: a bad line ends the run with exit code 2 naming it; a failed expectation, with 1.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scenario/scenario_command.h"

namespace scenario {

class ScenarioRunner {
 public:
  // Adds an area's command (at start-up, before scripts load); a later row of the same name
  // replaces the earlier one.
  static void RegisterCommand(ScenarioCommand command);
  // Every command with its arguments and help, one per line.
  static std::string Help();

  // Parses a script. False (with a message naming the line) for unknown commands or bad
  // arguments; the run should then end with exit code 2.
  bool Load(const std::string& script, std::string& error);

  // Called before each frame: runs commands until one needs frames to pass, and queues this
  // frame's input into `events`.
  void BeforeFrame(engine::World& world, std::vector<engine::InputEvent>& events);
  // The length the script gives the coming frame (a recorded window frame), once; nullopt
  // when the platform's own step holds. Ask after BeforeFrame.
  std::optional<double> TakeFrameSeconds();
  // Hands every line of a command that acts on the game directly (ScenarioEffect::Acts) to
  // `listener` once it has run, as the script wrote it, with the frames its own wait lets
  // pass (this one included; 0 when it does not wait). The session recorder keeps them.
  using ActsListener = std::function<void(const std::string& line, int framesItLetsPass)>;
  void OnActingCommand(ActsListener listener) { onActs = std::move(listener); }
  bool Finished() const { return run.finished; }
  int ExitCode() const { return run.exitCode; }
  const std::string& Message() const { return run.message; }

 private:
  struct Line {
    int number;
    const ScenarioCommand* command;
    ScenarioArgs args;
    std::string text;  // the line without its surrounding blanks
  };

  std::vector<Line> lines;
  size_t next = 0;
  ScenarioContext run;
  ActsListener onActs;
};

}  // namespace scenario
