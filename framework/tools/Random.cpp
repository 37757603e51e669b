/*
 * Draws all random numbers from one generator, created on first use with a clock seed. Seed
 * restarts it, so the same seed followed by the same calls repeats the same results.
 */
#include "framework/tools/Random.h"

#include <chrono>

namespace maskfire {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(SeedFromClock());
    return generator;
}

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

uint32_t Random::SeedFromClock() {
    return static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

int32_t Random::Next(int32_t minInclusive, int32_t maxExclusive) {
    // The distribution includes both ends, hence the - 1: Next(0, 6) gives 0 to 5. The range must
    // not be empty, which Range(int, int) checks first.
    std::uniform_int_distribution<int32_t> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

float Random::value() {
    constexpr float SCALE = 1.0f / 2147483648.0f; // 2^-31
    return static_cast<float>(Next(0, 2147483647)) * SCALE;
}

float Random::Range(float min, float max) {
    return (max - min) * value() + min;
}

int Random::Range(int min, int max) {
    return max <= min ? min : Next(min, max);
}

int Random::GetRandomItemIndex(const std::vector<float>& weights) {
    return WeightedIndex(weights.size(), [&weights](size_t i) { return weights[i]; });
}

} // namespace maskfire
