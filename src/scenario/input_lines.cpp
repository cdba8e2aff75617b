/*
 * Turns input events into one-line script commands and reads such lines back. Both directions
 * share one table that pairs each event kind with its word and says whether it carries
 * coordinates, so the two stay in step. Text goes out as an escaped JSON string and comes back
 * through the JSON parser. Coordinate range and key names are checked on reading, not on writing.
 */
#include "scenario/input_lines.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace scenario {
using engine::InputEvent;
using Kind = InputEvent::Kind;

namespace {
struct KindName {
  Kind kind;
  const char* name;
  bool pointer;  // takes X Y
};
// The words here are the script's vocabulary, in the order InputKindNames returns them. A kind
// without a row is written as a "#" line and its word is refused on reading.
constexpr KindName kKinds[] = {
    {Kind::PointerDown, "press", true}, {Kind::PointerMove, "move", true}, {Kind::PointerUp, "release", true},
    {Kind::Text, "text", false},        {Kind::Key, "key", false},         {Kind::Back, "back", false},
    {Kind::Pause, "pause", false},      {Kind::Resume, "resume", false},   {Kind::Quit, "close", false},
};

bool IsKeyName(const std::string& word) {
  for (const char* name : engine::kKeyNames)
    if (word == name) return true;
  return false;
}

// "Backspace, Return, F1, ..." as an error message lists them.
std::string KeyNameList() {
  std::string list;
  for (const char* name : engine::kKeyNames) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// The whole word must be a number: "12px" stops the reader before the end and is refused. NaN and
// infinity fail the range test. `out` may already be changed when this returns false.
bool ReadCoordinate(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::abs(out) <= kMaxPointerCoordinate;
}

// Each type needs its own shortest form: 0.1f gives "0.1" as a float, but widened to double it
// would give "0.10000000149011612".
template <typename T>
std::string Shortest(T value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, p) : "0";
}

// Typed text as one script word: a JSON string whose every escape is a \u one, so it holds no
// quote, no line break and no "\n" that the script reader would take for its own.
std::string TextWord(const std::string& text) {
  // Non-ASCII characters stay as UTF-8, and the replace handler swaps invalid bytes for a
  // replacement character where the default would throw.
  const std::string json = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  for (size_t i = 0; i < json.size(); ++i) {
    if (json[i] != '\\' || i + 1 == json.size()) {
      out += json[i];
      continue;
    }
    const char next = json[++i];
    switch (next) {
      case '"': out += "\\u0022"; break;
      case '\\': out += "\\u005c"; break;
      case 'n': out += "\\u000a"; break;
      case 'r': out += "\\u000d"; break;
      case 't': out += "\\u0009"; break;
      case 'b': out += "\\u0008"; break;
      case 'f': out += "\\u000c"; break;
      default: out += std::string("\\") + next; break;  // \uXXXX stays as it is
    }
  }
  return out;
}
}  // namespace

std::string ExactNumber(double value) { return Shortest(value); }
std::string ExactNumber(float value) { return Shortest(value); }

std::vector<std::string> InputKindNames() {
  std::vector<std::string> names;
  for (const KindName& k : kKinds) names.push_back(k.name);
  return names;
}

std::string InputLine(const InputEvent& e) {
  for (const KindName& k : kKinds) {
    if (k.kind != e.kind) continue;
    std::string line = std::string("input ") + k.name;
    if (k.pointer) return line + " " + ExactNumber(e.pos.x) + " " + ExactNumber(e.pos.y);
    if (e.kind == Kind::Text) return line + " " + TextWord(e.text);
    if (e.kind == Kind::Key) return line + " " + e.text;
    return line;
  }
  return "# an input event of an unknown kind";
}

bool ParseInputLine(const std::string& kind, const std::vector<std::string>& words, InputEvent& event,
                    std::string& error) {
  const KindName* found = nullptr;
  for (const KindName& k : kKinds)
    if (kind == k.name) found = &k;
  if (!found) {
    error = "'" + kind + "' is not an input event";
    return false;
  }
  // Clears position and text left from an earlier use. After a failure the event may be partly
  // filled, so callers must go by the return value.
  event = {found->kind, {}, ""};
  const std::string usage = "input " + kind;
  if (found->pointer) {
    if (words.size() != 2 || !ReadCoordinate(words[0], event.pos.x) || !ReadCoordinate(words[1], event.pos.y)) {
      const std::string limit = std::to_string(static_cast<int>(kMaxPointerCoordinate));
      error = usage + " takes two numbers X Y from -" + limit + " to " + limit;
      return false;
    }
  } else if (found->kind == Kind::Text) {
    // With exceptions off, bad JSON gives a discarded value and a wrong word count gives null;
    // neither is a string, so both end in the same error.
    nlohmann::json text = words.size() == 1 ? nlohmann::json::parse(words[0], nullptr, false) : nlohmann::json();
    if (!text.is_string()) {
      error = usage + " takes one double-quoted (JSON) string";
      return false;
    }
    event.text = text.get<std::string>();
  } else if (found->kind == Kind::Key) {
    if (words.size() != 1 || !IsKeyName(words[0])) {
      error = usage + " takes one key name: " + KeyNameList();
      return false;
    }
    event.text = words[0];
  } else if (!words.empty()) {
    error = usage + " takes nothing more";
    return false;
  }
  return true;
}

}  // namespace scenario
