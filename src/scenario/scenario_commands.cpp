// The scenario runner's own commands: one table row per command (name, arguments, help,
// what it does). Sections: limits, argument shapes, what the commands do, the table.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/audio/audio_source.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen_cover.h"
#include "scenario/input_lines.h"
#include "scenario/object_paths.h"
#include "scenario/scenario_command.h"
#include "scenario/state_dump.h"

namespace scenario {
using engine::InputEvent;

namespace {
// ---- limits: a script asking for more than this is surely mistaken.
constexpr double kMaxSeconds = 24 * 60 * 60;     // a day of game time
constexpr double kMaxFrames = kMaxSeconds * 60;  // a day of frames at 60 Hz
constexpr double kMaxDragSeconds = 60 * 60;
// Applies only while no scene list has been set; with a list, the last index comes from its
// length.
constexpr double kMaxSceneIndex = 999;
// Seconds of game time, used by wait-scene and wait-active when the line gives no timeout.
constexpr double kDefaultTimeout = 30;
constexpr double kMaxStepSeconds = 60;  // a window frame is at most a tenth of a second

// ---- argument shapes
using Arg = ScenarioArg;
Arg Seconds(const char* name) { return Arg::Number(name, 0, kMaxSeconds); }
Arg Coordinate(const char* name) { return Arg::Number(name, -kMaxPointerCoordinate, kMaxPointerCoordinate); }

// Reads a whole number of `int` size; false when the text is anything else.
bool ParseInt(const std::string& text, int& value) {
  // Trailing characters, a leading plus sign and values outside `int` all make this false, so
  // "12a" and "3000000000" are refused alike.
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && stop == end;
}

// A seed as --seed takes it: a whole number that fits 64 bits.
std::optional<uint64_t> ParseSeed(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  // A minus sign is not read for an unsigned type, so "-1" fails here instead of wrapping round to
  // a huge seed.
  if (ec != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Gives the point a tap aims at: the middle of a UI rectangle (x 100, w 40 gives 120), or a world
// object's position seen through the main camera. Without a main camera a world object yields (0,
// 0).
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

// The active object `target` names, or null after failing the run with the reason.
engine::GameObject* Need(ScenarioContext& run, const char* command, const std::string& target) {
  std::string why;
  engine::GameObject* o = Resolve(run.World(), target, why);
  // Fail only marks the run as ended and returns, so a caller that goes on to use the object must
  // test for null first. expect-active needs nothing more than this failure and ignores the
  // result.
  if (!o) run.Fail(std::string(command) + ": " + why);
  return o;
}

// The message is built by the caller even when the check holds, so its text must not depend on the
// check having failed.
void Expect(ScenarioContext& run, bool holds, const std::string& otherwise) {
  if (!holds) run.Fail(otherwise);
}

// Integers are turned into decimal text so that expect-pref can compare both kinds of value as
// strings. A key that is not stored reads as "(absent)", which lets a script check that a
// preference is missing by expecting that word.
std::string PrefText(const std::string& key) {
  for (auto& [k, v] : engine::Preferences::All())
    if (k == key) return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
  return "(absent)";
}

// ---- what the commands do
void Load(ScenarioContext& run, const ScenarioArgs& a) {
  const std::string& scene = a.Text(0);
  int index = 0;
  // Text that reads as a whole number picks the overload by index, anything else the one by name.
  // CheckScene sorts digits-only words the same way, so an accepted index is also loaded as one.
  const bool ok = ParseInt(scene, index) ? run.World().LoadScene(index) : run.World().LoadScene(scene);
  if (!ok) return run.Fail("load: unknown scene " + scene);
  run.WaitFrames(1);
}

std::vector<std::string>& LoadableScenes() {
  // Created on first use, so it can be filled during start-up whatever the order of static
  // initialisation. An empty list means that no scene names are known yet, and CheckScene then
  // lets names through.
  static std::vector<std::string> names;
  return names;
}

// A build index (digits only, as Load reads it) or the name of a scene in the build list.
bool CheckScene(const ScenarioArgs& a, std::string& error) {
  const std::string& scene = a.Text(0);
  const std::vector<std::string>& scenes = LoadableScenes();
  if (scene.find_first_not_of("0123456789") == std::string::npos) {
    // With three scenes the last index is 2, so "3" is refused; with no list it is 999. An index
    // too large for `int` fails to parse and gets the same message.
    const int last = scenes.empty() ? static_cast<int>(kMaxSceneIndex) : static_cast<int>(scenes.size()) - 1;
    int index = 0;
    if (ParseInt(scene, index) && index <= last) return true;
    error = scene + " is not a scene index (0 to " + std::to_string(last) + ")";
    return false;
  }
  if (scenes.empty() || std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) return true;
  std::string list;
  for (const std::string& name : scenes) list += (list.empty() ? "" : ", ") + name;
  error = "'" + scene + "' is not a scene (" + list + ")";
  return false;
}

// Shared by the waits whose argument 0 is what to wait for and argument 1 an optional timeout. The
// failure text is made when the time runs out, so it names the scene open at that moment. Both
// functions outlive this call, which is why the words are copied into them and only the world is
// held by pointer.
void WaitFor(ScenarioContext& run, const ScenarioArgs& a, const char* command, std::function<bool()> reached) {
  const double timeout = a.Has(1) ? a.Number(1) : kDefaultTimeout;
  engine::World* world = &run.World();
  run.WaitUntil(std::move(reached), timeout, [world, timeout, what = std::string(command) + " " + a.Text(0)] {
    return what + ": not reached within " + SecondsText(timeout) + " s (scene " + world->ActiveSceneName() + ")";
  });
}

void WaitScene(ScenarioContext& run, const ScenarioArgs& a) {
  engine::World* world = &run.World();
  // The name alone is not enough: when the open scene is being loaded again, the old one still
  // answers to it until the pending load is done.
  WaitFor(run, a, "wait-scene",
          [world, name = a.Text(0)] { return world->ActiveSceneName() == name && !world->LoadPending(); });
}

void WaitActive(ScenarioContext& run, const ScenarioArgs& a) {
  engine::World* world = &run.World();
  // Resolve gives null for an ambiguous target as well as for a missing one, so the wait also goes
  // on while two objects match. The reason in `why` is dropped, and a timeout reports only the
  // target and the scene.
  WaitFor(run, a, "wait-active", [world, target = a.Text(0)] {
    std::string why;
    return Resolve(*world, target, why) != nullptr;
  });
}

void Tap(ScenarioContext& run, const ScenarioArgs& a) {
  engine::GameObject* o = Need(run, "tap", a.Text(0));
  if (!o) return;
  // A full-screen ad (or another screen cover) takes every tap, whatever is under it.
  if (engine::ScreenCover* cover = run.World().CoveringScreen())
    return run.Fail("tap " + a.Text(0) + ": covered by " + cover->CoverName());
  // Tested after the cover itself, because this guard concerns the short time once the cover has
  // gone. Failing here tells the script to wait, where a tap sent anyway would simply have no
  // effect.
  if (run.World().GuardingAfterCover())
    return run.Fail("tap " + a.Text(0) + ": the screen takes no tap in the first " +
                    SecondsText(engine::ScreenCover::kGuardSeconds) +
                    " s after a full-screen ad or its waiting "
                    "picture has gone (wait a moment first)");
  const engine::Vec2 p = ScreenPointOf(o);
  // The object under the point need not be the target itself. A hit on a button's label counts for
  // the button (first loop, upwards from the hit), and a label named as target counts when its
  // button takes the hit (second loop, upwards from the target). A hit on a sibling matches
  // neither way and is reported as the cover.
  engine::GameObject* hit = engine::EventSystem::HitTest(run.World(), p);
  bool reaches = false;
  for (engine::GameObject* h = hit; h; h = h->parent()) reaches |= h == o;
  for (engine::GameObject* h = o; h && !reaches; h = h->parent()) reaches |= h == hit;
  if (!reaches)
    return run.Fail("tap " + a.Text(0) + ": covered by " + (hit ? PathOf(hit) : "nothing (no raycast target)"));
  // Press and release go into the same frame at the same point, so the tap involves no movement.
  // The frame that follows delivers them before the next command looks at the result.
  run.Events().push_back({InputEvent::Kind::PointerDown, p, {}});
  run.Events().push_back({InputEvent::Kind::PointerUp, p, {}});
  run.WaitFrames(1);
}

// A command that sends one input event and lets one frame pass.
auto Send(InputEvent::Kind kind) {
  // Builds the run function for back, pause and resume. The kind is captured by value because the
  // function stays in the table long after this call has returned.
  return [kind](ScenarioContext& run, const ScenarioArgs&) {
    run.Events().push_back({kind, {}, {}});
    run.WaitFrames(1);
  };
}

void Type(ScenarioContext& run, const ScenarioArgs& a) {
  engine::GameObject* o = Need(run, "type", a.Text(0));
  if (!o) return;
  auto* field = o->GetComponent<engine::InputField>();
  if (!field) return run.Fail("type: " + a.Text(0) + " is not an input field");
  // Sets the text directly, with no key events and no frame passing, so the next command already
  // finds the new text in the field.
  field->SetText(a.Text(1));
}

void Drag(ScenarioContext& run, const ScenarioArgs& a) {
  const double x1 = a.Number(0), y1 = a.Number(1), x2 = a.Number(2), y2 = a.Number(3);
  const double seconds = a.Has(4) ? a.Number(4) : 0.5;
  // The word can follow only an explicit SECONDS, since arguments are filled in order; a held drag
  // therefore states its length.
  const bool hold = a.Has(5);
  // Sixty steps stand for one second: 0.5 s gives 30 steps, which is 31 positions and then the
  // release, one event per frame. At least two steps are made, so a drag of 0 s still passes
  // through start, middle and end.
  const int steps = std::max(2, static_cast<int>(std::lround(seconds * 60)));
  // A drag that starts while an earlier "hold" drag keeps the pointer down continues it.
  const bool continues = engine::Input::pointerHeld;
  std::vector<InputEvent> perFrame;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const engine::Vec2 p{static_cast<float>(x1 + (x2 - x1) * t), static_cast<float>(y1 + (y2 - y1) * t)};
    // A continued drag begins with a move to its own start point instead of a second press, so a
    // script should start it where the held one ended unless a jump is wanted.
    perFrame.push_back({i == 0 && !continues ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerMove, p, {}});
  }
  // The release repeats the end point in a frame of its own. With hold the last event is a move
  // and the pointer stays down, which the next drag sees in pointerHeld.
  if (!hold) perFrame.push_back({InputEvent::Kind::PointerUp, {static_cast<float>(x2), static_cast<float>(y2)}, {}});
  run.FeedPerFrame(std::move(perFrame));
}

void PrefSet(ScenarioContext&, const ScenarioArgs& a) {
  int value = 0;
  // CheckPrefValue has refused a bad integer when the script loaded, so the else branch is reached
  // only for the string type. There "12" is stored as text, not as a number.
  if (a.Text(1) == "int" && ParseInt(a.Text(2), value)) engine::Preferences::SetInt(a.Text(0), value);
  else engine::Preferences::SetString(a.Text(0), a.Text(2));
}

bool CheckPrefValue(const ScenarioArgs& a, std::string& error) {
  int value = 0;
  // ParseInt is called just to learn whether the value fits; PrefSet parses it again when the
  // command runs.
  if (a.Text(1) != "int" || ParseInt(a.Text(2), value)) return true;
  error = "'" + a.Text(2) + "' is not a whole number from " + std::to_string(INT32_MIN) + " to " +
          std::to_string(INT32_MAX);
  return false;
}

void ExpectText(ScenarioContext& run, const ScenarioArgs& a) {
  engine::GameObject* o = Need(run, "expect-text", a.Text(0));
  if (!o) return;
  std::string text;
  // An object without any text fails with its own message, so it is not mistaken for one whose
  // text is empty.
  if (!TextOf(o, text)) return run.Fail("expect-text: " + a.Text(0) + " has no text");
  Expect(run, text == a.Text(1), "expect-text " + a.Text(0) + ": expected \"" + a.Text(1) + "\", saw \"" + text + "\"");
}

void ExpectField(ScenarioContext& run, const ScenarioArgs& a) {
  const std::string& name = a.Text(0);
  const size_t dot = name.find('.');
  // Splits at the first dot: "A.b.c" gives class "A" and field "b.c". Without a dot the whole word
  // is the class and the field is empty.
  const std::string cls = name.substr(0, dot), field = dot == std::string::npos ? "" : name.substr(dot + 1);
  std::string seen;
  if (!ReadField(run.World(), cls, field, seen)) return run.Fail("expect-field: no live " + name);
  Expect(run, seen == a.Text(1), "expect-field " + name + ": expected " + a.Text(1) + ", saw " + seen);
}

void Dump(ScenarioContext& run, const ScenarioArgs& a) {
  // The text is made before the output is chosen, so the file and standard output receive the same
  // dump.
  const std::string text = DumpStateText(run.World());
  if (!a.Has(0)) {
    std::cout << text << std::endl;
    return;
  }
  std::ofstream out(a.Text(0));
  out << text << "\n";
  // A file that cannot be opened leaves the stream failed and the writes above do nothing, so one
  // test after them covers both opening and writing.
  Expect(run, static_cast<bool>(out), "dump: cannot write " + a.Text(0));
}

void Shot(ScenarioContext& run, const ScenarioArgs& a) {
  engine::Renderer* r = run.World().GetRenderer();
  if (!r) return run.Fail("shot: no renderer available in this build");
  // Draws the current state before capturing, so the picture includes what earlier commands
  // changed since the last frame.
  r->Render(run.World().BuildDrawList());
  Expect(run, r->Capture(a.Text(0)), "shot: could not write " + a.Text(0));
}
}  // namespace

// Replaces the whole list instead of adding to it. Scripts loaded earlier have already been
// checked against the former list.
void SetLoadableScenes(std::vector<std::string> names) { LoadableScenes() = std::move(names); }

// ---- the table
const std::vector<ScenarioCommand>& BuiltInScenarioCommands() {
  // Built once, on the first call, and handed out by reference afterwards. Rows that name no
  // effect keep the default Acts: seed, load, type, pref-set and quit. A new row that only looks,
  // waits or sends input has to say so, or recordings will keep it as a direct change.
  static const std::vector<ScenarioCommand> table = {
      {.name = "wait",
       .args = {Seconds("SECONDS")},
       .help = "lets game time pass",
       .run = [](ScenarioContext& run, const ScenarioArgs& a) { run.WaitSeconds(a.Number(0)); },
       .effect = ScenarioEffect::Waits},
      {.name = "frames",
       .args = {Arg::Count("N", 0, kMaxFrames)},
       .help = "lets N frames pass",
       .run = [](ScenarioContext& run, const ScenarioArgs& a) { run.WaitFrames(static_cast<int>(a.Int(0))); },
       .effect = ScenarioEffect::Waits},
      {.name = "step",
       .args = {Arg::Number("SECONDS", 0, kMaxStepSeconds)},
       .help = "lets one frame of SECONDS pass (a recorded window frame)",
       .run = [](ScenarioContext& run, const ScenarioArgs& a) { run.PlayFrameOf(a.Number(0)); },
       .effect = ScenarioEffect::Waits},
      {.name = "seed",
       .args = {Arg::Word("N")},
       .help = "seeds the random generator again (recordings start with it)",
       .run = [](ScenarioContext&, const ScenarioArgs& a) { engine::Random::Seed(ParseSeed(a.Text(0)).value_or(0)); },
       .check =
           [](const ScenarioArgs& a, std::string& error) {
             // Since a bad seed is refused here, the fallback to 0 in the run function is not
             // reached from a loaded script. `seed 1.5` is refused because ".5" is left unread.
             if (ParseSeed(a.Text(0))) return true;
             error = "'" + a.Text(0) + "' is not a whole number from 0 to " + std::to_string(UINT64_MAX);
             return false;
           }},
      {.name = "input",
       .args = {Arg::Choice(InputKindNames()), Arg::Words("ARGS")},
       .help =
           "queues one input event into the coming frame, no frame passing (recordings use it): press, move, release "
           "X Y; text \"TEXT\" (a JSON string); key NAME; back, pause, resume, close",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             InputEvent event;
             std::string error;
             // The arguments hold only words, so the line is parsed a second time to get the
             // event. As no wait is started, several input lines in a row go into the same frame
             // in script order.
             if (ParseInputLine(a.Text(0), a.Words(1), event, error)) run.Events().push_back(event);
           },
       .check =
           [](const ScenarioArgs& a, std::string& error) {
             InputEvent event;
             // The event is thrown away; only the verdict and the error text matter at load.
             return ParseInputLine(a.Text(0), a.Words(1), event, error);
           },
       .effect = ScenarioEffect::Inputs},
      {.name = "load",
       .args = {Arg::Word("SCENE")},
       .help = "loads a scene of the build list by name or index",
       .run = Load,
       .check = CheckScene},
      {.name = "wait-scene",
       .args = {Arg::Word("NAME"), Seconds("TIMEOUT").Optional()},
       .help = "waits until the scene is open (30 s by default)",
       .run = WaitScene,
       .effect = ScenarioEffect::Waits},
      {.name = "wait-active",
       .args = {Arg::Word("PATH"), Seconds("TIMEOUT").Optional()},
       .help = "waits until the object is active",
       .run = WaitActive,
       .effect = ScenarioEffect::Waits},
      {.name = "tap",
       .args = {Arg::Word("TARGET")},
       .help = "presses and releases at the object's centre; fails when something covers it",
       .run = Tap,
       .effect = ScenarioEffect::Inputs},
      {.name = "back",
       .help = "presses the back key",
       .run = Send(InputEvent::Kind::Back),
       .effect = ScenarioEffect::Inputs},
      {.name = "pause",
       .help = "the application goes to the background",
       .run = Send(InputEvent::Kind::Pause),
       .effect = ScenarioEffect::Inputs},
      {.name = "resume",
       .help = "the application comes back",
       .run = Send(InputEvent::Kind::Resume),
       .effect = ScenarioEffect::Inputs},
      {.name = "type",
       .args = {Arg::Word("PATH"), Arg::Text("TEXT")},
       .help = "sets the text of an input field",
       .run = Type},
      {.name = "drag",
       .args = {Coordinate("X1"), Coordinate("Y1"), Coordinate("X2"), Coordinate("Y2"),
                Arg::Number("SECONDS", 0, kMaxDragSeconds).Optional(), Arg::Choice({"hold"}).Optional()},
       .help = "drags the pointer in screen pixels (0.5 s by default); hold keeps it down and the next drag continues",
       .run = Drag,
       .effect = ScenarioEffect::Inputs},
      {.name = "pref-set",
       .args = {Arg::Word("KEY"), Arg::Choice({"int", "string"}), Arg::Text("VALUE")},
       .help = "stores a preference",
       .run = PrefSet,
       .check = CheckPrefValue},
      {.name = "expect-scene",
       .args = {Arg::Word("NAME")},
       .help = "the open scene is NAME",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             const std::string seen = run.World().ActiveSceneName();
             Expect(run, seen == a.Text(0), "expected scene " + a.Text(0) + ", saw " + seen);
           },
       .effect = ScenarioEffect::Checks},
      {.name = "expect-active",
       .args = {Arg::Word("PATH")},
       .help = "the object is active",
       .run = [](ScenarioContext& run, const ScenarioArgs& a) { Need(run, "expect-active", a.Text(0)); },
       .effect = ScenarioEffect::Checks},
      {.name = "expect-inactive",
       .args = {Arg::Word("PATH")},
       .help = "no active object matches",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             std::string why;
             if (engine::GameObject* o = Resolve(run.World(), a.Text(0), why))
               run.Fail("expected inactive: " + PathOf(o) + " is active");
           },
       .effect = ScenarioEffect::Checks},
      {.name = "expect-text",
       .args = {Arg::Word("PATH"), Arg::Text("TEXT")},
       .help = "the object shows exactly TEXT",
       .run = ExpectText,
       .effect = ScenarioEffect::Checks},
      {.name = "expect-pref",
       .args = {Arg::Word("KEY"), Arg::Text("VALUE")},
       .help = "the preference holds VALUE",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             const std::string seen = PrefText(a.Text(0));
             Expect(run, seen == a.Text(1), "expect-pref " + a.Text(0) + ": expected " + a.Text(1) + ", saw " + seen);
           },
       .effect = ScenarioEffect::Checks},
      {.name = "expect-field",
       .args = {Arg::Word("CLASS.FIELD"), Arg::Text("VALUE")},
       .help = "a live component's field holds VALUE",
       .run = ExpectField,
       .effect = ScenarioEffect::Checks},
      {.name = "expect-sound",
       .args = {Arg::Word("CLIP"), Arg::Count("COUNT", 0, 1e9)},
       .help = "the clip (its content path, sound/button.wav) was played COUNT times",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             const int seen = engine::AudioLog::Count(a.Text(0));
             // COUNT is a total, not the number since the last check: after two plays and one
             // more, the script must expect 3. Expecting 0 checks that the clip has not been
             // played.
             Expect(run, seen == a.Int(1),
                    "expect-sound " + a.Text(0) + ": expected " + std::to_string(a.Int(1)) + ", saw " +
                        std::to_string(seen));
           },
       .effect = ScenarioEffect::Checks},
      {.name = "expect-log",
       .args = {Arg::Text("TEXT")},
       .help = "some line logged so far contains TEXT",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             // The search covers everything logged since the script started, so a line from long
             // before this command satisfies it too.
             Expect(run, run.Logs().Contains(a.Text(0)), "expected a log line containing \"" + a.Text(0) + "\"");
           },
       .effect = ScenarioEffect::Checks},
      {.name = "expect-no-log",
       .args = {Arg::Text("TEXT")},
       .help = "no line logged so far contains TEXT",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             // Looks only at what has been logged up to now; a matching line that comes later goes
             // unnoticed unless the check is repeated, so it belongs after the steps it watches.
             Expect(run, !run.Logs().Contains(a.Text(0)), "unexpected log line containing \"" + a.Text(0) + "\"");
           },
       .effect = ScenarioEffect::Checks},
      {.name = "echo",
       .args = {Arg::Text("TEXT")},
       .help = "prints TEXT as one line on standard output at once (for tools that watch a run)",
       .run = [](ScenarioContext&, const ScenarioArgs& a) { std::cout << a.Text(0) << std::endl; },
       .effect = ScenarioEffect::Checks},
      {.name = "dump",
       .args = {Arg::Word("FILE").Optional()},
       .help = "writes the state as JSON to FILE (or standard output)",
       .run = Dump,
       .effect = ScenarioEffect::Checks},
      {.name = "shot",
       .args = {Arg::Word("FILE")},
       .help = "draws the frame and saves it as a PNG",
       .run = Shot,
       .effect = ScenarioEffect::Checks},
      {.name = "quit",
       .help = "quits the game and ends the script",
       .run =
           [](ScenarioContext& run, const ScenarioArgs&) {
             run.World().Quit();
             // Quitting the world does not end the script by itself; Finish does, and it leaves
             // the exit code at 0.
             run.Finish();
           }},
  };
  return table;
}

}  // namespace scenario
