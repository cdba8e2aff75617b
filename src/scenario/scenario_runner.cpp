/*
 * Turns a scenario script into a list of checked lines and plays them against the game, frame by
 * frame. Load resolves each command name and parses its arguments up front, so BeforeFrame only
 * has to call the stored rows in order. Both share `lines` and the cursor `next`, while `run`
 * carries the wait, the finish flag and the frame length between commands and frames. Commands
 * must be registered before Load, because names are looked up there and not at run time.
 */
#include "scenario/scenario_runner.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace scenario {

namespace {
// Registered rows live in a deque so that the lines of a loaded script can point at them.
std::deque<ScenarioCommand>& Registered() {
  // push_back on a deque leaves references to existing elements valid; a vector could move its
  // rows and leave Line::command dangling.
  static std::deque<ScenarioCommand> rows;
  return rows;
}

const ScenarioCommand* Find(const std::string& name) {
  // Built-in rows are searched first, so they win over a registered row of the same name.
  for (const ScenarioCommand& c : BuiltInScenarioCommands())
    if (c.name == name) return &c;
  for (const ScenarioCommand& c : Registered())
    if (c.name == name) return &c;
  return nullptr;
}
}  // namespace

void ScenarioRunner::RegisterCommand(ScenarioCommand command) {
  auto& rows = Registered();
  auto same = std::find_if(rows.begin(), rows.end(), [&](const ScenarioCommand& c) { return c.name == command.name; });
  // Assigning in place keeps the row's address, so lines already loaded run the new command.
  if (same != rows.end()) *same = std::move(command);
  else rows.push_back(std::move(command));
}

std::string ScenarioRunner::Help() {
  std::vector<const ScenarioCommand*> all;
  for (const ScenarioCommand& c : BuiltInScenarioCommands()) all.push_back(&c);
  for (const ScenarioCommand& c : Registered()) all.push_back(&c);
  // Why a cap: one long usage ("input ...") would push every help text far to the right; a
  // usage longer than the cap gets its help on the next line instead.
  constexpr size_t kMaxColumn = 36;
  size_t width = 0;
  for (const ScenarioCommand* c : all)
    if (const size_t n = ScenarioUsage(*c).size(); n <= kMaxColumn) width = std::max(width, n);
  std::string text;
  for (const ScenarioCommand* c : all) {
    std::string usage = ScenarioUsage(*c);
    // Help starts at column width + 4 in both branches: with width 20, a 12-character usage gets
    // 10 spaces after it (2 + 12 + 10 = 24).
    if (usage.size() > width) text += "  " + usage + "\n" + std::string(width + 4, ' ') + c->help + "\n";
    else text += "  " + usage + std::string(width + 2 - usage.size(), ' ') + c->help + "\n";
  }
  return text;
}

bool ScenarioRunner::Load(const std::string& script, std::string& error) {
  lines.clear();
  next = 0;
  int number = 0;
  // Why: some editors start a UTF-8 file with a byte-order mark; it belongs to no command.
  const size_t start = script.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // With no newline left, end is the script's size and pos goes one past it, which ends the loop;
  // an empty script gives one blank line and loads successfully.
  for (size_t pos = start; pos <= script.size();) {
    const size_t end = std::min(script.find('\n', pos), script.size());
    const std::string raw = script.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    size_t first = 0;
    while (first < raw.size() && IsScenarioBlank(raw[first])) ++first;
    if (first == raw.size() || raw[first] == '#') continue;
    size_t nameEnd = first;
    while (nameEnd < raw.size() && !IsScenarioBlank(raw[nameEnd])) ++nameEnd;
    const std::string name = raw.substr(first, nameEnd - first);
    const ScenarioCommand* command = Find(name);
    if (!command) {
      error = where + "unknown command '" + name + "' (dressup --script-help lists them)";
      return false;
    }
    size_t last = raw.size();
    while (last > first && IsScenarioBlank(raw[last - 1])) --last;
    Line line{number, command, {}, raw.substr(first, last - first)};
    std::string why;
    if (!ParseScenarioArgs(*command, raw.substr(nameEnd), line.args, why)) {
      error = where + why;
      return false;
    }
    lines.push_back(std::move(line));
  }
  return true;
}

void ScenarioRunner::BeforeFrame(engine::World& world, std::vector<engine::InputEvent>& events) {
  if (run.finished) return;
  run.world = &world;
  run.events = &events;
  // The loop tests run.waiting again, so the script moves on only if the flag is down by then.
  if (run.waiting && !run.WaitOver()) return;
  while (!run.finished && !run.waiting && next < lines.size()) {
    const Line& line = lines[next++];
    run.lineNumber = line.number;
    line.command->run(run, line.args);
    // Reported after the command ran, since only then is its wait known.
    if (onActs && line.command->effect == ScenarioEffect::Acts) onActs(line.text, run.waiting ? run.framesLeft : 0);
  }
  // A wait begun by the last line holds this back until it is over.
  if (!run.waiting && next >= lines.size()) run.finished = true;
}

std::optional<double> ScenarioRunner::TakeFrameSeconds() { return std::exchange(run.frameSeconds, std::nullopt); }

}  // namespace scenario
