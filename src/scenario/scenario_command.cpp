/*
 * Turns a script line into checked arguments and keeps the waits that running commands ask for.
 * ParseScenarioArgs walks the command's argument list and the line side by side, cutting and
 * converting words, and runs the command's own check last. The wait methods of ScenarioContext
 * note what to wait for and return at once. WaitOver then advances that wait frame by frame, and
 * its answer decides when the next command may run.
 */
#include "scenario/scenario_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/time.h"

namespace scenario {
using engine::InputEvent;

namespace {
// Fifteen digits keep large limits readable: 5184000 is shown in full, where plain %g would give
// 5.184e+06.
std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

void SkipBlanks(const std::string& s, size_t& pos) {
  while (pos < s.size() && IsScenarioBlank(s[pos])) ++pos;
}

// The word at `pos` (a "double quoted" word runs to its closing quote, or to the end; inside
// it a backslash takes the next byte along, so a JSON string such as "\"" is one word).
std::string NextWord(const std::string& s, size_t& pos) {
  // `pos` must lie inside the string; both callers skip blanks and compare with the size before
  // calling.
  const size_t start = pos;
  if (s[pos] == '"') {
    size_t end = pos + 1;
    while (end < s.size() && s[end] != '"') end += s[end] == '\\' ? 2 : 1;
    pos = std::min(end + 1, s.size());
  } else {
    while (pos < s.size() && !IsScenarioBlank(s[pos])) ++pos;
  }
  return s.substr(start, pos - start);
}

// Strips one pair of surrounding quotes and turns "\n" into a line break.
std::string Unquote(std::string v) {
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

// `error` must be empty on entry, because the result is read from it.
bool InRange(const ScenarioArg& arg, const std::string& word, double v, std::string& error) {
  if (v < arg.min) error = word + " is below " + Shown(arg.min);
  else if (v > arg.max) error = word + " is above " + Shown(arg.max);
  return error.empty();
}

// Reads one word as the argument `arg` asks for.
bool ReadWord(const ScenarioArg& arg, const std::string& word, double& number, std::string& error) {
  const char* end = word.data() + word.size();
  switch (arg.kind) {
    case ScenarioArg::Kind::Number: {
      auto [stop, ec] = std::from_chars(word.data(), end, number);
      // from_chars also accepts "inf" and "nan", hence the finite test; `stop != end` refuses a
      // word such as "2x" that is a number only at its start.
      if (ec != std::errc() || stop != end || !std::isfinite(number)) {
        error = "'" + word + "' is not a number";
        return false;
      }
      return InRange(arg, word, number, error);
    }
    case ScenarioArg::Kind::Count: {
      long long whole = 0;
      auto [stop, ec] = std::from_chars(word.data(), end, whole);
      if (ec == std::errc::result_out_of_range) {
        error = word + " is above " + Shown(arg.max);
        return false;
      }
      if (ec != std::errc() || stop != end) {
        error = "'" + word + "' is not a whole number";
        return false;
      }
      number = static_cast<double>(whole);
      return InRange(arg, word, number, error);
    }
    case ScenarioArg::Kind::Choice:
      for (const std::string& c : arg.choices)
        if (word == c) return true;
      error = "'" + word + "' is not " + arg.name;
      return false;
    default: return true;
  }
}
}  // namespace

ScenarioArg ScenarioArg::Choice(std::vector<std::string> choices) {
  std::string name;
  for (const std::string& c : choices) name += (name.empty() ? "" : "|") + c;
  ScenarioArg arg{std::move(name), Kind::Choice};
  arg.choices = std::move(choices);
  return arg;
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

bool IsScenarioBlank(char c) {
  // Why: every byte the C library calls white space separates words, so a line of only
  // such bytes is blank (and has no command to look up).
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> SplitScenarioWords(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  for (SkipBlanks(line, pos); pos < line.size(); SkipBlanks(line, pos)) words.push_back(NextWord(line, pos));
  return words;
}

std::vector<std::string> ScenarioArgs::Words(size_t from) const {
  std::vector<std::string> out;
  for (size_t i = from; i < values.size(); ++i) out.push_back(values[i].text);
  return out;
}

// The closing brackets are gathered and put at the end, so that optional arguments nest: each can
// be given only when the ones before it are.
std::string ScenarioUsage(const ScenarioCommand& command) {
  std::string usage = command.name, closing;
  for (const ScenarioArg& a : command.args) {
    usage += a.optional ? " [" : " ";
    if (a.optional) closing += "]";
    usage += a.kind == ScenarioArg::Kind::Words ? "[" + a.name + "...]" : a.name;
  }
  return usage + closing;
}

// Values are stored in the order of command.args, so index i means the same in both. Parsing stops
// at the first optional argument left out, which is why Has(i) is a plain size test.
bool ParseScenarioArgs(const ScenarioCommand& command, const std::string& rest, ScenarioArgs& out, std::string& error) {
  out.values.clear();
  const std::string usage = ScenarioUsage(command);
  size_t pos = 0;
  for (const ScenarioArg& arg : command.args) {
    SkipBlanks(rest, pos);
    if (arg.kind == ScenarioArg::Kind::Words) {
      while (pos < rest.size()) {
        out.values.push_back({NextWord(rest, pos), 0});
        SkipBlanks(rest, pos);
      }
      break;
    }
    if (pos >= rest.size()) {
      if (arg.optional) break;
      error = usage + ": " + arg.name + " is missing";
      return false;
    }
    ScenarioArgs::Value value;
    if (arg.kind == ScenarioArg::Kind::Text) {
      size_t end = rest.size();
      while (end > pos && IsScenarioBlank(rest[end - 1])) --end;
      // A Text argument can be empty only when written as "", because a line that ends before it
      // is reported as missing above.
      value.text = Unquote(rest.substr(pos, end - pos));
      pos = rest.size();
    } else {
      value.text = NextWord(rest, pos);
      std::string why;
      if (!ReadWord(arg, value.text, value.number, why)) {
        error = usage + ": " + why;
        return false;
      }
    }
    out.values.push_back(std::move(value));
  }
  SkipBlanks(rest, pos);
  if (pos < rest.size()) {
    error = usage + ": too many arguments ('" + rest.substr(pos) + "')";
    return false;
  }
  // The check runs after all words have passed, so it may read required arguments freely but must
  // ask Has for optional ones.
  std::string why;
  if (command.check && !command.check(out, why)) {
    error = usage + ": " + why;
    return false;
  }
  return true;
}

void ScenarioContext::Fail(const std::string& what) {
  finished = true;
  exitCode = 1;
  message = "line " + std::to_string(lineNumber) + ": " + what;
}

void ScenarioContext::WaitFrames(int count) {
  if (count < 1) return;
  waiting = true;
  framesLeft = count;
}

void ScenarioContext::WaitSeconds(double seconds) {
  waiting = true;
  waitUntil = engine::Time::time + seconds;
}

void ScenarioContext::WaitUntil(std::function<bool()> reached, double timeout, std::function<std::string()> failure) {
  if (reached()) return;
  waiting = true;
  waitCondition = std::move(reached);
  waitUntil = engine::Time::time + timeout;
  waitFailure = std::move(failure);
}

void ScenarioContext::PlayFrameOf(double seconds) {
  frameSeconds = seconds;
  WaitFrames(1);
}

void ScenarioContext::FeedPerFrame(std::vector<InputEvent> perFrame) {
  // Three events take three frames and one more: the first is queued here, two calls of WaitOver
  // queue the others, and the next call counts framesLeft from 1 to 0.
  perFrameEvents = std::move(perFrame);
  perFrameNext = 0;
  if (!perFrameEvents.empty()) events->push_back(perFrameEvents[perFrameNext++]);
  WaitFrames(1);  // after the last fed event, one more frame delivers what it caused
}

// Pending events come first, then a frame count, then a condition, then the clock. The order
// matters because FeedPerFrame sets events and a frame count together.
bool ScenarioContext::WaitOver() {
  if (perFrameNext < perFrameEvents.size()) {
    events->push_back(perFrameEvents[perFrameNext++]);
    return false;
  }
  if (framesLeft > 0) {
    if (--framesLeft > 0) return false;
  } else if (waitCondition) {
    if (!waitCondition()) {
      // The small margin lets a deadline count as reached when summed frame times land a hair
      // below it. The condition is tested first, so one that holds on the last frame still
      // succeeds.
      if (engine::Time::time + 1e-6 >= waitUntil) Fail(waitFailure());
      return false;
    }
  } else if (engine::Time::time + 1e-6 < waitUntil) {
    return false;
  }
  waiting = false;
  // A condition left in place would be tested by a later WaitSeconds instead of its time.
  waitCondition = nullptr;
  return true;
}

}  // namespace scenario
