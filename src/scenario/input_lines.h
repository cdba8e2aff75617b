#pragma once
// One input event as a line of a scenario script, and back: the form recordings are written
// in ("input press 120.5 300", "input text \"Mia\"", "input back", ...). Numbers are written
// in their shortest exact form, so a replay reads back the very same values.
#include <string>
#include <vector>

#include "engine/backend.h"

namespace scenario {

// The farthest a script may place the pointer, in screen pixels either way (far beyond any screen).
inline constexpr double kMaxPointerCoordinate = 100000;

// The script line that queues `event` into a frame.
std::string InputLine(const engine::InputEvent& event);

// The event kinds as the input command names them: press, move, release, text, key, ...
std::vector<std::string> InputKindNames();

// Reads an input command's kind and the words after it; false with `error` set when they are
// not an event this form can hold.
bool ParseInputLine(const std::string& kind, const std::vector<std::string>& words, engine::InputEvent& event,
                    std::string& error);

// A number as its shortest text that reads back to exactly the same value.
std::string ExactNumber(double value);
std::string ExactNumber(float value);

}  // namespace scenario
