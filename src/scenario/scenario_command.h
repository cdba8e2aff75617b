#pragma once
// One row of the scenario runner's command table: a command's name, its arguments (how each
// is read and the range it must lie in), a help line and what it does. Every argument is
// parsed and checked when the script loads; a command only runs with arguments that passed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/log.h"
#include "engine/world.h"

namespace scenario {

struct ScenarioCommand;

// How one argument is read from a script line.
struct ScenarioArg {
  enum class Kind {
    Word,    // one word; a "double quoted" word keeps its spaces and its quotes
    Number,  // a finite decimal number within [min, max]
    Count,   // a whole number within [min, max]
    Choice,  // one of `choices`
    Text,    // the rest of the line, unquoted ("\n" is a line break); must come last
    Words,   // the rest of the line as separate words (none or more); must come last
  };
  std::string name;  // as the help shows it: SECONDS, PATH, ...
  Kind kind = Kind::Word;
  bool optional = false;  // optional arguments come after the required ones
  double min = 0, max = 0;
  std::vector<std::string> choices = {};

  static ScenarioArg Word(std::string name) { return {std::move(name), Kind::Word}; }
  static ScenarioArg Number(std::string name, double min, double max) {
    return {std::move(name), Kind::Number, false, min, max};
  }
  static ScenarioArg Count(std::string name, double min, double max) {
    return {std::move(name), Kind::Count, false, min, max};
  }
  // Named after its choices: "int|string".
  static ScenarioArg Choice(std::vector<std::string> choices);
  static ScenarioArg Text(std::string name) { return {std::move(name), Kind::Text}; }
  static ScenarioArg Words(std::string name) { return {std::move(name), Kind::Words}; }
  // The same argument, which a line may leave out.
  ScenarioArg Optional() const {
    ScenarioArg a = *this;
    a.optional = true;
    return a;
  }
};

// The arguments of one script line, already parsed; index i is the command's i-th argument.
class ScenarioArgs {
 public:
  bool Has(size_t i) const { return i < values.size(); }
  const std::string& Text(size_t i) const { return values.at(i).text; }
  double Number(size_t i) const { return values.at(i).number; }
  // A Count argument (checked to fit its range when the script loaded).
  long long Int(size_t i) const { return static_cast<long long>(values.at(i).number); }
  // The Words argument at `i` and after (empty when none were given).
  std::vector<std::string> Words(size_t from) const;

 private:
  friend bool ParseScenarioArgs(const ScenarioCommand&, const std::string&, ScenarioArgs&, std::string&);
  struct Value {
    std::string text;
    double number = 0;
  };
  std::vector<Value> values;
};

// What a running command may do to the run it belongs to. Commands that let frames pass
// (a wait, a tap) say so; the runner runs the next command once they are over.
class ScenarioContext {
 public:
  engine::World& World() const { return *world; }
  // Input delivered with the coming frame.
  std::vector<engine::InputEvent>& Events() const { return *events; }
  // Ends the run with exit code 1 and `what`, naming the script line.
  void Fail(const std::string& what);
  // Lets `count` frames pass (at least one) before the next command.
  void WaitFrames(int count);
  // Lets `seconds` of game time pass before the next command.
  void WaitSeconds(double seconds);
  // Waits until `reached` holds, checked before each frame; fails with what `failure` says at
  // that moment after `timeout` game seconds. Does not wait at all when it already holds.
  void WaitUntil(std::function<bool()> reached, double timeout, std::function<std::string()> failure);
  // Feeds one event per frame (the first with the coming frame), then waits one more frame.
  void FeedPerFrame(std::vector<engine::InputEvent> perFrame);
  // Ends the run successfully after this command.
  void Finish() { finished = true; }
  // Plays the coming frame as `seconds` long instead of the platform's step, and lets it pass.
  void PlayFrameOf(double seconds);
  // Every line logged since the script started.
  const engine::LogCapture& Logs() const { return *logs; }

 private:
  friend class ScenarioRunner;
  // Advances the wait in progress before a frame; true when it is over.
  bool WaitOver();

  engine::World* world = nullptr;
  std::vector<engine::InputEvent>* events = nullptr;
  int lineNumber = 0;
  bool finished = false;
  int exitCode = 0;
  std::string message;
  bool waiting = false;
  double waitUntil = 0;
  int framesLeft = 0;
  std::function<bool()> waitCondition;
  std::function<std::string()> waitFailure;
  std::optional<double> frameSeconds;
  std::vector<engine::InputEvent> perFrameEvents;
  size_t perFrameNext = 0;
  std::unique_ptr<engine::LogCapture> logs = std::make_unique<engine::LogCapture>();
};

// What a command does to the game, which tells a recording of the session how to keep it.
enum class ScenarioEffect {
  Acts,    // changes the game directly (a field's text, a preference, a scene): written as it stands
  Inputs,  // sends input events: the recording keeps those events, frame by frame
  Waits,   // lets frames pass: the recording counts the frames
  Checks,  // only looks (expectations, dumps, shots): left out of recordings
};

// A row of the command table.
struct ScenarioCommand {
  std::string name;
  std::vector<ScenarioArg> args = {};  // none: the command takes no arguments
  std::string help;
  std::function<void(ScenarioContext&, const ScenarioArgs&)> run;
  // Optional check across arguments at load time: false with `error` set refuses the line.
  std::function<bool(const ScenarioArgs&, std::string& error)> check = nullptr;
  ScenarioEffect effect = ScenarioEffect::Acts;
};

// Reads `rest` (the line after the command's name) into `out` by the command's arguments.
// False with `error` saying what is wrong and showing the usage.
bool ParseScenarioArgs(const ScenarioCommand& command, const std::string& rest, ScenarioArgs& out, std::string& error);
// "wait SECONDS", "drag X1 Y1 X2 Y2 [SECONDS [hold]]", ...
std::string ScenarioUsage(const ScenarioCommand& command);
// Splits a script line into words: blanks (any white space) separate them, a "double quoted"
// word keeps its spaces and its quotes.
std::vector<std::string> SplitScenarioWords(const std::string& line);
// True for white space as the splitter sees it.
bool IsScenarioBlank(char c);
// Seconds as a message shows them: "30", "2.5".
std::string SecondsText(double seconds);

// At start-up, before scripts load: the scenes of the build list, in index order. A `load`
// naming another scene is then refused when the script loads (until then only indexes above
// 999 are).
void SetLoadableScenes(std::vector<std::string> names);

// The runner's own commands, in the order the help lists them.
const std::vector<ScenarioCommand>& BuiltInScenarioCommands();

}  // namespace scenario
