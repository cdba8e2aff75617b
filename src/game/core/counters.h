#pragma once
// Counters the game keeps in the preference store only grow; a store holding the largest int
// (damaged, hand-edited) must not make the next step wrap to a negative number.
#include <limits>

namespace game {

// value + 1, or value itself when it is already the largest int.
constexpr int SaturatingIncrement(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }

}  // namespace game
