#pragma once

#include "platform/scene/Script.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace maskfire {

enum class ShapeKind : int32_t { Box = 0, Sphere = 1, Capsule = 2 };

// What a piece of a procedural model looks like, as data: the render integration turns every
// PrimitiveShape into a mesh renderer of that kind, size and colour at its object's transform.
// Size is the box's full size; a sphere's diameter in x; a capsule's diameter in x and its
// full height (caps included) along y.
class PrimitiveShape final : public Script {
public:
    PrimitiveShape() = default;
    PrimitiveShape(ShapeKind kind, glm::vec3 size, glm::vec4 colour) : _kind(kind), _size(size), _colour(colour) {}

    ShapeKind Kind() const { return _kind; }
    glm::vec3 Size() const { return _size; }
    glm::vec4 Colour() const { return _colour; }
    void SetColour(glm::vec4 colour) { _colour = colour; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

private:
    ShapeKind _kind = ShapeKind::Box;
    glm::vec3 _size{1.0f};
    glm::vec4 _colour{1.0f};
};

} // namespace maskfire
