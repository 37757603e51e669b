/*
 * Defines the four screen directions and turns them into unit vectors with y pointing up, next to
 * small emptiness tests for text.
 */
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace maskfire {

enum class Direction : int32_t { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

namespace UsefulExtensionsMethods {

// A null pointer counts as empty; the reference overload below serves text that exists.
template <typename Text>
bool IsNullOrEmpty(const Text* text) {
    return text == nullptr || text->empty();
}
template <typename Text>
bool IsNullOrEmpty(const Text& text) {
    return text.empty();
}

inline glm::vec2 ToVec2(Direction direction) {
    switch (direction) {
        case Direction::Up: return {0.0f, 1.0f};
        case Direction::Right: return {1.0f, 0.0f};
        case Direction::Down: return {0.0f, -1.0f};
        case Direction::Left: return {-1.0f, 0.0f};
        case Direction::None: break;
    }
    // None yields a zero vector, so multiplying it by a distance gives no movement.
    return {0.0f, 0.0f};
}

inline glm::vec3 ToVec3(Direction direction) {
    return glm::vec3(ToVec2(direction), 0.0f);
}

inline bool IsVertical(Direction direction) {
    return direction == Direction::Up || direction == Direction::Down;
}

} // namespace UsefulExtensionsMethods

} // namespace maskfire
