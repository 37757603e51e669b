#pragma once

#include "framework/ui/BaseUIBehaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

// On an element: where a tutorial arrow would sit on it. The present tutorials show no arrow.
class CustomTutorialArrowAnchor : public BaseUIBehaviour {
public:
    CustomTutorialArrowAnchor() = default;
    CustomTutorialArrowAnchor(const CustomTutorialArrowAnchor& other)
        : BaseUIBehaviour(other), Anchor(other.Anchor), Scale(other.Scale), Rotation(other.Rotation) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    glm::vec2 Anchor{0.0f};
    glm::vec3 Scale{1.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace maskfire
