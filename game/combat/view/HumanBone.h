#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/character/HumanBodyBone.h"

#include <memory>

namespace maskfire {

// Marks the object of a humanoid bone (for tools and for finding bones by meaning).
class HumanBone final : public BaseBehaviour {
public:
    HumanBone() = default;
    explicit HumanBone(HumanBodyBone bone) : Bone(bone) {}
    HumanBone(const HumanBone& other) = default;

    HumanBodyBone Bone = HumanBodyBone::Hips;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
};

} // namespace maskfire
