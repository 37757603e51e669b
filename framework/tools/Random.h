#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <random>
#include <ranges>
#include <type_traits>
#include <vector>

namespace maskfire {

// Something chosen at random in proportion to its weight.
class IRandomizedByWeight {
public:
    virtual ~IRandomizedByWeight() = default;
    virtual float RandomWeight() const = 0;
};

// The game's random numbers: one generator, seeded once (from the clock unless a seed is given).
class Random {
public:
    static void Seed(uint32_t seed);
    static uint32_t SeedFromClock();

    // A float in [0, 1]: the generator's next integer in [0, 2^31 - 1) times 2^-31, in float,
    // so the largest results round to exactly 1.
    static float value();
    static float Range(float min, float max);
    // From min (inclusive) to max (exclusive); min when the range is empty.
    static int Range(int min, int max);

    template <typename T>
    static const T* RandomValue(const std::vector<T>& list) {
        if (list.empty()) {
            return nullptr;
        }
        return &list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
    }
    // Any other sequence (a set, a view, a one-pass range): read into a list first, so it takes
    // the same draw as that list would; the chosen element comes back as a copy.
    template <std::ranges::input_range Sequence>
    requires(
        !std::same_as<std::remove_cvref_t<Sequence>, std::vector<std::ranges::range_value_t<Sequence>>>) static std::
        optional<std::ranges::range_value_t<Sequence>> RandomValue(Sequence&& sequence) {
        std::vector<std::ranges::range_value_t<Sequence>> list;
        for (auto&& element : sequence) {
            list.push_back(element);
        }
        const auto* chosen = RandomValue(list);
        if (chosen == nullptr) {
            return std::nullopt;
        }
        return *chosen;
    }

    // An index chosen in proportion to weight; -1 for no items.
    static int GetRandomItemIndex(const std::vector<float>& weights);
    template <typename T>
    static int GetRandomItemIndex(const std::vector<T*>& items) {
        return WeightedIndex(items.size(), [&items](size_t i) { return items[i]->RandomWeight(); });
    }
    template <typename T>
    static T* GetRandomItem(const std::vector<T*>& items) {
        const int index = GetRandomItemIndex(items);
        return index < 0 ? nullptr : items[static_cast<size_t>(index)];
    }

    // The walk of the weighted choice for a given roll r in [0, sum of weights].
    template <typename Weight>
    static int IndexForRoll(size_t count, Weight weight, float r) {
        if (count == 0) {
            return -1;
        }
        float sum = 0.0f;
        for (size_t i = 0; i < count; ++i) {
            const float w = weight(i);
            if (w >= r - sum) {
                return static_cast<int>(i);
            }
            sum += w;
        }
        // Only float rounding of the sum gets here: the last item is the nearest match.
        return static_cast<int>(count - 1);
    }

private:
    template <typename Weight>
    static int WeightedIndex(size_t count, Weight weight) {
        float total = 0.0f;
        for (size_t i = 0; i < count; ++i) {
            total += weight(i);
        }
        return count == 0 ? -1 : IndexForRoll(count, weight, Range(0.0f, total));
    }

    static int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    static std::mt19937& Generator();
};

} // namespace maskfire
