/*
 * Plays a scenario script against the running game, a few commands per frame. Load checks the text
 * and turns it into numbered lines; BeforeFrame then feeds them to Execute until one needs frames
 * to pass, which it signals by setting the waiting state that later calls count down or test.
 * Input commands queue events for the frame about to run. A failed command goes through Fail,
 * which ends the run with code 1. Commands from other areas live in a shared table and must be
 * registered before Load.
 */
#include "app/scenario_runner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/object_paths.h"
#include "app/state_dump.h"
#include "engine/audio/audio_source.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"

namespace app {
using engine::InputEvent;

namespace {
// A function-local static, so the table exists by the first registration, whatever order other
// static objects are built in.
std::map<std::string, ScenarioRunner::Command>& Extra() {
  static std::map<std::string, ScenarioRunner::Command> extra;
  return extra;
}

// Argument counts: {min, max}; -1 = the rest of the line is one argument.
const std::map<std::string, std::pair<int, int>>& Arity() {
  // For a -1 entry the minimum is also the index of the word that takes the rest of the line,
  // since word 0 is the command: "type" with 2 keeps everything after the path as one text.
  static const std::map<std::string, std::pair<int, int>> a = {
      {"wait", {1, 1}},          {"frames", {1, 1}},        {"load", {1, 1}},
      {"wait-scene", {1, 2}},    {"wait-active", {1, 2}},   {"tap", {1, 1}},
      {"back", {0, 0}},          {"type", {2, -1}},         {"drag", {4, 6}},
      {"pref-set", {3, -1}},     {"pause", {0, 0}},         {"resume", {0, 0}},
      {"expect-scene", {1, 1}},  {"expect-active", {1, 1}}, {"expect-inactive", {1, 1}},
      {"expect-text", {2, -1}},  {"expect-pref", {2, -1}},  {"expect-field", {2, -1}},
      {"expect-sound", {2, 2}},  {"expect-log", {1, -1}},   {"expect-no-log", {1, -1}},
      {"dump", {0, 1}},          {"shot", {1, 1}},          {"quit", {0, 0}},
  };
  return a;
}

// Splits on spaces; "double quoted" words keep their spaces (and their quotes, so a target
// can tell a label from a path). With `restFrom`, everything from that word on is one word.
std::vector<std::string> Split(const std::string& line, int restFrom) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    // The rest keeps its inner spaces and quotes; only the spaces at its end are trimmed.
    if (restFrom >= 0 && static_cast<int>(words.size()) == restFrom) {
      std::string rest = line.substr(i);
      while (!rest.empty() && isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
      words.push_back(rest);
      break;
    }
    size_t start = i;
    // The closing quote ends the word, and a missing one makes the word run to the end of the
    // line. A quote inside a word has no special meaning.
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      while (i < line.size() && !isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Removes one pair of outer quotes and turns each backslash followed by n into a line break. Other
// backslashes stay as written.
std::string Unquote(const std::string& s) {
  std::string v = s;
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += v[i];
    }
  }
  return out;
}

// Accepts only a finite number that fills the whole word: "5x" stops early and "inf" is not
// finite, so both fail. stod throws on text that is no number or is out of range, hence the catch.
bool ParseNumber(const std::string& s, double& v) {
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    return used == s.size() && std::isfinite(v);
  } catch (...) {
    return false;
  }
}

// The point a tap aims at: the centre of a UI object's rectangle, or a world object's position
// seen through the main camera. Without a camera it is (0, 0).
engine::Vec2 ScreenPointOf(engine::GameObject* o) {
  if (o->IsUi()) {
    engine::Rect r = o->ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vec3 s = cam->WorldToScreenPoint(o->position());
    return {s.x, s.y};
  }
  return {};
}
}  // namespace

// Registering a name again replaces its handler. Built-in names are looked up first in both Load
// and Execute, so a handler under such a name is not reached.
void ScenarioRunner::RegisterCommand(const std::string& name, Command handler) {
  Extra()[name] = std::move(handler);
}

// Checks what can be known without the game, so a misspelt command stops the run before anything
// is played. Only the list of lines is reset here, not the position or the result, so a runner
// serves one script.
bool ScenarioRunner::Load(const std::string& script, std::string& error) {
  lines.clear();
  int number = 0;
  size_t pos = 0;
  // The <= lets a last line without a line break through; pos then becomes size + 1 and ends the
  // loop.
  while (pos <= script.size()) {
    size_t end = script.find('\n', pos);
    std::string raw = script.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? script.size() + 1 : end + 1;
    // Blank and comment lines count too, so messages give the line number an editor shows.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    std::vector<std::string> head = Split(raw, -1);
    const std::string& cmd = head[0];
    auto it = Arity().find(cmd);
    if (it == Arity().end()) {
      // Registered commands have no argument counts here. Their handlers judge the arguments when
      // the line runs, so a mistake in them ends with code 1 and not as a load error.
      if (Extra().count(cmd)) {
        lines.push_back({number, head});
        continue;
      }
      error = "line " + std::to_string(number) + ": unknown command '" + cmd + "'";
      return false;
    }
    auto [lo, hi] = it->second;
    // Split again for commands whose last argument is free text, now that the index where it
    // starts is known.
    std::vector<std::string> words = hi < 0 ? Split(raw, lo) : head;
    int args = static_cast<int>(words.size()) - 1;
    if (args < lo || (hi >= 0 && args > hi)) {
      error = "line " + std::to_string(number) + ": '" + cmd + "' takes " +
              (lo == hi ? std::to_string(lo) : std::to_string(lo) + " or more") + " argument(s)";
      return false;
    }
    static const std::set<std::string> numeric = {"wait", "frames", "drag"};
    // Why: a drag's last word may be "hold" (keep the pointer down for the next command).
    const bool holds = cmd == "drag" && args == 6;
    if (holds && words[6] != "hold") {
      error = "line " + std::to_string(number) + ": drag's sixth word must be hold";
      return false;
    }
    // "drag 0 0 90 0 0.5 hold" has 6 arguments, so words 1 to 5 are checked and "hold" is left
    // out. The optional timeouts of the wait commands are checked in Execute.
    for (int i = 1; numeric.count(cmd) && i <= args - (holds ? 1 : 0); ++i) {
      double v;
      if (!ParseNumber(words[i], v)) {
        error = "line " + std::to_string(number) + ": '" + words[i] + "' is not a number";
        return false;
      }
    }
    if (cmd == "pref-set" && words[2] != "int" && words[2] != "string") {
      // words: pref-set KEY TYPE VALUE (rest) — re-split with the value as the rest
      error = "line " + std::to_string(number) + ": pref-set type must be int or string";
      return false;
    }
    lines.push_back({number, words});
  }
  return true;
}

// Setting finished is what stops the script: BeforeFrame returns at once from then on, and the
// expect commands return !finished.
void ScenarioRunner::Fail(const Line& line, const std::string& what) {
  finished = true;
  exitCode = 1;
  message = "line " + std::to_string(line.number) + ": " + what;
}

void ScenarioRunner::BeforeFrame(engine::World& world, std::vector<InputEvent>& events) {
  if (finished) return;
  if (waiting) {
    // Drag events go out one per frame ahead of the countdown below, so framesLeft starts to fall
    // only once the queue is empty.
    if (!dragEvents.empty()) {
      events.push_back(dragEvents.front());
      dragEvents.erase(dragEvents.begin());
      return;
    }
    if (framesLeft > 0) {
      // With "frames 3" the next three calls see 2, 1 and 0, and the third goes on to the next
      // command, so three frames have run in between.
      if (--framesLeft > 0) return;
    } else if (waitCondition) {
      // The condition is tested before the time limit, so a target reached on the very last frame
      // still passes. next already points past the waiting command, hence next - 1.
      if (!waitCondition()) {
        if (engine::Time::time + 1e-6 >= waitUntil) Fail(lines[next - 1], waitFailure);
        return;
      }
    } else if (engine::Time::time + 1e-6 < waitUntil) {
      // The 1e-6 above absorbs rounding in the summed frame times, which could otherwise cost an
      // extra frame.
      return;
    }
    waiting = false;
    waitCondition = nullptr;
  }
  // Commands that need no frames run one after another within the same frame.
  while (!finished && !waiting && next < lines.size()) {
    const Line& line = lines[next++];
    if (!Execute(world, line, events)) return;
  }
  // A script that ends in a wait finishes only after that wait is over.
  if (!waiting && next >= lines.size()) finished = true;
}

// Runs one command. Returns false when this frame's commands must stop (frames must pass).
bool ScenarioRunner::Execute(engine::World& world, const Line& line, std::vector<InputEvent>& events) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  // Finds the target or fails the line with the reason, so callers only have to return false.
  auto need = [&](const std::string& target, engine::GameObject*& out) {
    std::string why;
    out = Resolve(world, target, why);
    if (!out) Fail(line, cmd + ": " + why);
    return out != nullptr;
  };
  double num = 0;
  if (cmd == "wait") {
    ParseNumber(w[1], num);
    waiting = true;
    waitUntil = engine::Time::time + num;
    return false;
  }
  if (cmd == "frames") {
    ParseNumber(w[1], num);
    // Less than one frame means no wait at all. Larger fractions are cut, so 2.9 waits 2 frames.
    if (num < 1) return true;
    waiting = true;
    framesLeft = static_cast<int>(num);
    return false;
  }
  if (cmd == "load") {
    // A name made only of digits is taken as a scene index, anything else as a scene name.
    bool ok = std::all_of(w[1].begin(), w[1].end(), ::isdigit) ? world.LoadScene(std::stoi(w[1]))
                                                               : world.LoadScene(w[1]);
    if (!ok) {
      Fail(line, "load: unknown scene " + w[1]);
      return false;
    }
    waiting = true;
    framesLeft = 1;
    return false;
  }
  if (cmd == "wait-scene" || cmd == "wait-active") {
    double timeout = 30;
    if (w.size() > 2 && !ParseNumber(w[2], timeout)) {
      Fail(line, "bad timeout " + w[2]);
      return false;
    }
    // The condition outlives this call, so it holds its own copy of the target and a pointer to
    // the world rather than references to locals.
    std::string target = w[1];
    engine::World* wp = &world;
    // A pending load counts as not there yet; otherwise reloading the current scene would pass
    // before the reload.
    if (cmd == "wait-scene")
      waitCondition = [wp, target] { return wp->ActiveSceneName() == target && !wp->LoadPending(); };
    else
      waitCondition = [wp, target] {
        std::string why;
        return Resolve(*wp, target, why) != nullptr;
      };
    // If the condition already holds, no frame passes and the next command runs at once.
    if (waitCondition()) {
      waitCondition = nullptr;
      return true;
    }
    waiting = true;
    waitUntil = engine::Time::time + timeout;
    // Built when the wait starts, so the scene it names is the one active then, not at the
    // timeout.
    waitFailure = cmd + " " + target + ": not reached within " + std::to_string(timeout) +
                  " s (scene " + world.ActiveSceneName() + ")";
    return false;
  }
  if (cmd == "tap") {
    engine::GameObject* o;
    if (!need(w[1], o)) return false;
    engine::Vec2 p = ScreenPointOf(o);
    engine::GameObject* hit = engine::EventSystem::HitTest(world, p);
    bool reaches = false;
    // The tap counts if the object hit is the target or lies inside it, or, in the second loop, if
    // the target lies inside the object hit, such as a label on its button. With no hit neither
    // loop matches.
    for (engine::GameObject* h = hit; h; h = h->parent())
      if (h == o) reaches = true;
    for (engine::GameObject* h = o; h && !reaches; h = h->parent())
      if (h == hit) reaches = true;
    if (!reaches) {
      Fail(line, "tap " + w[1] + ": covered by " + (hit ? PathOf(hit) : std::string("nothing (no raycast target)")));
      return false;
    }
    // Press and release go into the same frame; the one-frame wait lets the game handle them
    // before the next command looks at the result.
    events.push_back({InputEvent::Kind::PointerDown, p, {}});
    events.push_back({InputEvent::Kind::PointerUp, p, {}});
    waiting = true;
    framesLeft = 1;
    return false;
  }
  if (cmd == "back" || cmd == "pause" || cmd == "resume") {
    InputEvent::Kind k = cmd == "back" ? InputEvent::Kind::Back
                         : cmd == "pause" ? InputEvent::Kind::Pause : InputEvent::Kind::Resume;
    events.push_back({k, {}, {}});
    waiting = true;
    framesLeft = 1;
    return false;
  }
  if (cmd == "type") {
    engine::GameObject* o;
    if (!need(w[1], o)) return false;
    auto* f = o->GetComponent<engine::InputField>();
    if (!f) {
      Fail(line, "type: " + w[1] + " is not an input field");
      return false;
    }
    f->SetText(Unquote(w[2]));
    return true;
  }
  if (cmd == "drag") {
    double v[5] = {0, 0, 0, 0, 0.5};
    const bool hold = w.size() == 7;
    for (size_t i = 1; i < w.size() && i <= 5; ++i) ParseNumber(w[i], v[i - 1]);
    // At 60 steps a second the default 0.5 s gives 30 steps, so 31 positions and then the release.
    // At least 2 steps are made, even for a duration of 0.
    int steps = std::max(2, static_cast<int>(std::lround(v[4] * 60)));
    dragEvents.clear();
    // A drag that starts while an earlier "hold" drag keeps the pointer down continues it.
    const bool continues = engine::Input::pointerHeld;
    for (int i = 0; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      engine::Vec2 p{static_cast<float>(v[0] + (v[2] - v[0]) * t), static_cast<float>(v[1] + (v[3] - v[1]) * t)};
      // A continued press starts with a move, because a second PointerDown would begin a new
      // press.
      InputEvent::Kind k = i == 0 && !continues ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerMove;
      dragEvents.push_back({k, p, {}});
    }
    if (!hold)
      dragEvents.push_back({InputEvent::Kind::PointerUp, {static_cast<float>(v[2]), static_cast<float>(v[3])}, {}});
    // The first event belongs to the current frame; BeforeFrame sends the others.
    events.push_back(dragEvents.front());
    dragEvents.erase(dragEvents.begin());
    waiting = true;
    framesLeft = 1;  // after the last drag event, one more frame delivers the release
    return false;
  }
  if (cmd == "pref-set") {
    std::vector<std::string> parts = Split(w[1] + " " + w[2] + " " + w[3], 2);
    const std::string& key = parts[0];
    std::string value = parts.size() > 2 ? Unquote(parts[2]) : "";
    if (parts[1] == "int") {
      double d;
      if (!ParseNumber(value, d)) {
        Fail(line, "pref-set: " + value + " is not an integer");
        return false;
      }
      engine::Preferences::SetInt(key, static_cast<int>(d));
    } else {
      engine::Preferences::SetString(key, value);
    }
    return true;
  }
  if (cmd == "expect-scene") {
    if (world.ActiveSceneName() != w[1]) Fail(line, "expected scene " + w[1] + ", saw " + world.ActiveSceneName());
    // False after a Fail, which is how a missed expectation keeps later commands from running.
    return !finished;
  }
  if (cmd == "expect-active") {
    engine::GameObject* o;
    return need(w[1], o);
  }
  if (cmd == "expect-inactive") {
    std::string why;
    // Passes whenever Resolve finds nothing, so a target that does not exist at all counts as
    // inactive too.
    if (engine::GameObject* o = Resolve(world, w[1], why)) Fail(line, "expected inactive: " + PathOf(o) + " is active");
    return !finished;
  }
  if (cmd == "expect-text") {
    engine::GameObject* o;
    if (!need(w[1], o)) return false;
    std::string text;
    std::string want = Unquote(w[2]);
    if (!TextOf(o, text)) Fail(line, "expect-text: " + w[1] + " has no text");
    else if (text != want) Fail(line, "expect-text " + w[1] + ": expected \"" + want + "\", saw \"" + text + "\"");
    return !finished;
  }
  if (cmd == "expect-pref") {
    std::vector<std::string> parts = Split(w[1] + " " + w[2], 1);
    std::string want = parts.size() > 1 ? Unquote(parts[1]) : "";
    // Stands for a missing key, so a script can expect "(absent)" and tell it from an empty
    // string. Integers are compared as decimal text.
    std::string seen = "(absent)";
    for (auto& [k, v] : engine::Preferences::All())
      if (k == parts[0]) seen = std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
    if (seen != want) Fail(line, "expect-pref " + parts[0] + ": expected " + want + ", saw " + seen);
    return !finished;
  }
  if (cmd == "expect-field") {
    // Splits at the first dot: "Shop.coins" gives class "Shop" and field "coins". Without a dot
    // the field name is empty.
    size_t dot = w[1].find('.');
    std::vector<std::string> parts = Split(w[1] + " " + w[2], 1);
    std::string want = parts.size() > 1 ? Unquote(parts[1]) : "";
    std::string cls = parts[0].substr(0, dot), field = dot == std::string::npos ? "" : parts[0].substr(dot + 1);
    std::string seen;
    if (!ReadField(world, cls, field, seen)) Fail(line, "expect-field: no live " + parts[0]);
    else if (seen != want) Fail(line, "expect-field " + parts[0] + ": expected " + want + ", saw " + seen);
    return !finished;
  }
  if (cmd == "expect-sound") {
    int seen = engine::AudioLog::Count(w[1]);
    // Compared as text, so the count must be written plainly: "2" matches, "02" does not.
    if (std::to_string(seen) != w[2]) Fail(line, "expect-sound " + w[1] + ": expected " + w[2] + ", saw " + std::to_string(seen));
    return !finished;
  }
  if (cmd == "expect-log" || cmd == "expect-no-log") {
    std::string text = Unquote(w[1]);
    bool has = logs->Contains(text);
    if (cmd == "expect-log" && !has) Fail(line, "expected a log line containing \"" + text + "\"");
    if (cmd == "expect-no-log" && has) Fail(line, "unexpected log line containing \"" + text + "\"");
    return !finished;
  }
  if (cmd == "dump") {
    std::string text = DumpState(world).dump(2);
    if (w.size() > 1) {
      std::ofstream out(w[1]);
      out << text << "\n";
      if (!out) Fail(line, "dump: cannot write " + w[1]);
    } else {
      std::cout << text << std::endl;
    }
    return !finished;
  }
  if (cmd == "shot") {
    engine::Renderer* r = world.GetRenderer();
    if (!r) {
      Fail(line, "shot: no renderer available in this build");
      return false;
    }
    // Draws the world as it stands now, so the picture includes what earlier commands changed in
    // this same frame.
    r->Render(world.BuildDrawList());
    if (!r->Capture(w[1])) Fail(line, "shot: could not write " + w[1]);
    return !finished;
  }
  if (cmd == "quit") {
    world.Quit();
    // Skips the remaining lines and leaves the exit code at 0.
    finished = true;
    return false;
  }
  auto it = Extra().find(cmd);
  if (it != Extra().end()) {
    // The handler gets the words after the command name, without the name itself.
    std::vector<std::string> args(w.begin() + 1, w.end());
    std::string error;
    if (!it->second(args, error)) Fail(line, cmd + ": " + error);
    return !finished;
  }
  // Load refuses unknown names, so a line gets here if its name was added to Arity but has no
  // branch above.
  Fail(line, "unknown command " + cmd);
  return false;
}

}  // namespace app
