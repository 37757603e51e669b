#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace maskfire {

// Projects world points to screen pixels (origin bottom-left) for world-space interface
// elements; the game's camera implements it.
class IWorldToScreen {
public:
    virtual ~IWorldToScreen() = default;
    // False when the point is behind the camera.
    virtual bool WorldToScreen(glm::vec3 world, glm::vec2& screen) const = 0;
};

} // namespace maskfire
