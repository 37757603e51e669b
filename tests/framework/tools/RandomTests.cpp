/*
 * Tests random choice, random ranges and the layer mask helpers. The generator is static and
 * shared, so tests that compare or collect draws seed it first, and the order of their calls is
 * part of the result. Boundaries of the weighted choice are tested without chance by passing the
 * roll to IndexForRoll.
 */
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Random.h"

#include <gtest/gtest.h>

#include <optional>
#include <ranges>
#include <set>
#include <sstream>
#include <string>

namespace maskfire {
namespace {

TEST(RandomTest, WeightedWalkFollowsTheRoll) {
    const std::vector<float> weights{1.0f, 0.0f, 3.0f};
    const auto weight = [&weights](size_t i) { return weights[i]; };
    struct Case {
        float Roll;
        int Index;
    };
    // The running totals are 1, 1 and 4, and a roll equal to a total still belongs to that item.
    // So 1.0 gives index 0, while 1.0001 passes the zero weight and gives 2.
    for (const Case c : {Case{0.0f, 0}, Case{1.0f, 0}, Case{1.0001f, 2}, Case{4.0f, 2}}) {
        EXPECT_EQ(Random::IndexForRoll(weights.size(), weight, c.Roll), c.Index) << c.Roll;
    }
    const std::vector<float> zeros{0.0f, 0.0f};
    // A total of zero falls back to the first item; an empty list has no index and gives -1.
    EXPECT_EQ(Random::GetRandomItemIndex(zeros), 0);
    EXPECT_EQ(Random::GetRandomItemIndex(std::vector<float>{}), -1);
}

TEST(RandomTest, WeightZeroIsNeverChosenAfterTheFirstItem) {
    Random::Seed(7);
    const std::vector<float> weights{1.0f, 0.0f, 3.0f};
    std::set<int> seen;
    // Index 0 has weight 1 of 4, about 500 of the 2000 draws, so both possible indices have ample
    // room to appear.
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Random::GetRandomItemIndex(weights));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    Random::Seed(11);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Random::Range(0, 1), 0);
        // Equal bounds return the bound itself instead of failing on an empty range.
        EXPECT_EQ(Random::Range(5, 5), 5);
        const int r = Random::Range(-2, 3);
        EXPECT_GE(r, -2);
        EXPECT_LT(r, 3);
        const float f = Random::value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(Random::RandomValue(std::vector<int>{}), nullptr);
}

TEST(RandomTest, RandomValueOverASequenceDrawsAsItsListWould) {
    const std::vector<int> list{10, 11, 12, 13, 14};
    const std::set<int> set(list.begin(), list.end());
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Seeding again before each draw starts all three forms from the same state. The list form
        // returns a pointer into the list, the others an optional value.
        Random::Seed(seed);
        const int fromList = *Random::RandomValue(list);
        Random::Seed(seed);
        EXPECT_EQ(Random::RandomValue(std::views::iota(10, 15)), fromList) << seed;
        Random::Seed(seed);
        EXPECT_EQ(Random::RandomValue(set), fromList) << seed;
    }
    std::set<int> seen;
    std::istringstream words("a b c");
    Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        // A filtered view does not know its size in advance, and the rejected 2 must not leave a
        // gap that can be drawn.
        seen.insert(*Random::RandomValue(std::views::iota(0, 4) | std::views::filter([](int v) { return v != 2; })));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
    // A one-pass sequence is read once.
    const std::optional<std::string> word = Random::RandomValue(std::views::istream<std::string>(words));
    ASSERT_TRUE(word.has_value());
    EXPECT_TRUE(*word == "a" || *word == "b" || *word == "c");
    EXPECT_EQ(Random::RandomValue(std::views::iota(0, 0)), std::nullopt);
    EXPECT_EQ(Random::RandomValue(std::set<int>{}), std::nullopt);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(42);
    const float a = Random::value();
    const int b = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(LayerMaskTest, ListsEverySetBitIncludingTheSignBit) {
    // Bit 31 makes the mask negative. Shifting a negative int right keeps the sign bit, so a loop
    // waiting for zero would not end.
    const int mask = static_cast<int>(0x80000000u | (1u << 7) | 1u);
    EXPECT_EQ(EngineExtensionMethods::HasLayers(mask), (std::vector<int>{0, 7, 31}));
    EXPECT_TRUE(EngineExtensionMethods::HasLayer(mask, 31));
    EXPECT_FALSE(EngineExtensionMethods::HasLayer(mask, 8));
}

} // namespace
} // namespace maskfire
