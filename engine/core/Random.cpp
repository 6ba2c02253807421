#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr uint32_t VALUE_BITS = 24; // a float holds 24 significant bits, so every step is exact
constexpr float VALUE_MAX = static_cast<float>((1u << VALUE_BITS) - 1);

} // namespace

Random::Random(uint64_t seed) { SetSeed(seed); }

void Random::SetSeed(uint64_t seed) {
    // splitmix64 never yields four zero words in a row, so the state is never the stuck all-zero one.
    uint64_t x = seed;
    for (uint64_t& word : state) word = SplitMix64(x);
}

uint64_t Random::Next() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t bound) {
    // Reject the lowest (2^64 mod bound) values so that every residue is equally likely.
    const uint64_t threshold = (0 - bound) % bound;
    while (true) {
        const uint64_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float Random::Value() { return static_cast<float>(Next() >> (64 - VALUE_BITS)) / VALUE_MAX; }

float Random::Range(float min, float max) {
    const double t = Value();
    // Interpolate in double so that a span wider than FLT_MAX does not overflow; rounding back to
    // float can still land one step outside the bounds, hence the clamp.
    const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

bool Random::Chance(float p) {
    const float t = Value();
    if (std::isnan(p) || p <= 0.0f) return false;
    if (p >= 1.0f) return true;
    return t < p;
}

} // namespace engine
