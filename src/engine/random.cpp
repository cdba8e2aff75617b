/*
 * Serves integers and floats from one process-wide 64-bit Mersenne Twister. Both paths count one
 * draw per result, even when Below has to reject and retry, and Seed restarts generator and count
 * together.
 */
#include "engine/random.h"

#include <random>

#include "engine/engine_state.h"

namespace engine {
namespace {
constexpr uint64_t kStartSeed = 20261223;
std::mt19937_64& Gen() {
  static std::mt19937_64 gen(kStartSeed);
  return gen;
}
uint64_t draws = 0;

// Uniform in [0, n) without modulo bias; the same on every platform for one seed.
uint64_t Below(uint64_t n) {
  ++draws;
  // Highest multiple of n that fits: for n = 10 it ends in 610, so the top six values are redrawn.
  // n must not be zero.
  uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t v;
  do v = Gen()();
  while (v >= limit);
  return v % n;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  Gen().seed(seed);
  draws = 0;
}

int Random::RangeInclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<int64_t>(Below(span)));
}

int Random::RangeExclusive(int lo, int hi) { return hi <= lo ? lo : RangeInclusive(lo, hi - 1); }

float Random::Value() {
  ++draws;
  return static_cast<float>((Gen()() >> 11) * (1.0 / 9007199254740991.0));
}

uint64_t Random::Draws() { return draws; }

void detail::ResetRandom() { Random::Seed(kStartSeed); }
}  // namespace engine
