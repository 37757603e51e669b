/*
 * Checks small helpers for log text, lists, directions and float comparison, mostly at their
 * edges: empty lists, null entries, ranges past the end and values close to a tolerance.
 */
#include "framework/tools/CollectionExtensions.h"
#include "framework/tools/LogTools.h"
#include "framework/tools/MathExtensionMethods.h"
#include "framework/tools/UsefulExtensionsMethods.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace maskfire {
namespace {

TEST(LogToolsTest, CollectionTexts) {
    const std::vector<int> numbers{1, 2};
    EXPECT_EQ(LogTools::ParseIfEnumerable(numbers), "{1, 2}");
    EXPECT_EQ(LogTools::ParseIfEnumerable(numbers, true), "vector of int: {1, 2}");
    EXPECT_EQ(LogTools::ParseIfEnumerable(std::vector<int>{}), "Empty vector of int");
    // A string is itself a sequence of characters, but it must be printed as plain text and not as
    // a list.
    EXPECT_EQ(LogTools::ParseIfEnumerable(std::string("not a list")), "not a list");
    EXPECT_EQ(LogTools::ParseIfEnumerable(42), "42");

    int one = 1;
    // Null pointers are skipped and the others are printed by the value they point to.
    const std::vector<int*> sparse{nullptr, &one, nullptr};
    EXPECT_EQ(LogTools::ParseIfEnumerable(sparse), "{1}");
    const std::vector<std::shared_ptr<int>> allMissing{nullptr, nullptr};
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the type name open. A list holding only nulls counts as empty.
    EXPECT_EQ(LogTools::ParseIfEnumerable(allMissing).rfind("Empty vector of ", 0), 0u);
}

TEST(CollectionExtensionsTest, ListHelpers) {
    std::vector<int> list{3, 4, 5};
    EXPECT_EQ(CollectionExtensions::Inverted(list), (std::vector<int>{5, 4, 3}));
    // The range reaches past the end of a three-item list and is cut there, leaving 4 and 5.
    EXPECT_EQ(CollectionExtensions::Copy(list, 1, 5), (std::vector<int>{4, 5}));
    EXPECT_EQ(CollectionExtensions::FirstValue(list), 3);
    // An empty list gives the default value of its type: 0 here, and null for the pointers below.
    EXPECT_EQ(CollectionExtensions::LastValue(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionExtensions::PopFirst(list), 3);
    EXPECT_EQ(list, (std::vector<int>{4, 5}));

    std::vector<int*> empty;
    EXPECT_EQ(CollectionExtensions::PopFirst(empty), nullptr);
    EXPECT_TRUE(empty.empty());
}

TEST(DirectionTest, VectorsAndOrientation) {
    struct Case {
        Direction Value;
        glm::vec2 Vector;
        bool Vertical;
    };
    for (const Case c : {Case{Direction::Up, {0, 1}, true}, Case{Direction::Right, {1, 0}, false},
                         Case{Direction::Down, {0, -1}, true}, Case{Direction::Left, {-1, 0}, false},
                         Case{Direction::None, {0, 0}, false}}) {
        EXPECT_EQ(UsefulExtensionsMethods::ToVec2(c.Value), c.Vector);
        EXPECT_EQ(UsefulExtensionsMethods::ToVec3(c.Value), glm::vec3(c.Vector, 0.0f));
        EXPECT_EQ(UsefulExtensionsMethods::IsVertical(c.Value), c.Vertical);
    }
    // The two arguments differ by a few float steps, so exact comparison would fail. The tolerance
    // lies between this difference and the 0.00001 of the next check.
    EXPECT_TRUE(MathExtensionMethods::EqualTo(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(MathExtensionMethods::EqualTo(1.0f, 1.00001f));
}

} // namespace
} // namespace maskfire
