#pragma once
// The one seeded random generator of the game: the same seed replays a whole game exactly.
#include <cstdint>

namespace engine {

struct Random {
  // Restarts the sequence: the same seed gives the same draws from here on.
  static void Seed(uint64_t seed);
  // Uniform integer in [minInclusive, maxInclusive]; returns minInclusive when max < min.
  static int RangeInclusive(int minInclusive, int maxInclusive);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
  static int RangeExclusive(int minInclusive, int maxExclusive);
  static float Value();     // [0, 1]
  static uint64_t Draws();  // number of draws so far (for replay checks)
};

}  // namespace engine
