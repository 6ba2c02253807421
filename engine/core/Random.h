#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// Seedable random source for game rules: xoshiro256** seeded through splitmix64, with its own
/// range and float mapping, so a seed gives the same sequence on every platform and standard library.
class Random {
public:
    explicit Random(uint64_t seed);

    /// Restarts the sequence as a fresh `Random(seed)` would.
    void SetSeed(uint64_t seed);
    uint64_t Next();
    /// Uniform in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in [min, max], both ends included; the bounds may come in either order.
    float Range(float min, float max);
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// True with probability p (never for p <= 0, always for p >= 1). Draws one value whatever p
    /// is, so a rule's odds do not shift the rest of the sequence.
    bool Chance(float p);

    /// Fisher-Yates shuffle; every order is equally likely.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(Below(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

private:
    /// Uniform in [0, bound) without modulo bias; bound must be > 0.
    uint64_t Below(uint64_t bound);

    uint64_t state[4] = {};
};

} // namespace engine
