#pragma once

#include <glm/vec4.hpp>

namespace maskfire {

// How a surface looks. Opaque surfaces are lit by the directional light and the ambient;
// emissive ones show their colour at full strength (flashes, hit blinks, glowing pick-ups).
// Transparent ones blend by the colour's alpha and are drawn after the opaque scene.
struct Material {
    glm::vec4 Color{1.0f};
    bool Emissive = false;
    bool Transparent = false;

    bool operator==(const Material& other) const = default;

    static Material Lit(glm::vec4 color) { return {color, false, color.a < 1.0f}; }
    static Material Glowing(glm::vec4 color) { return {color, true, color.a < 1.0f}; }
};

} // namespace maskfire
