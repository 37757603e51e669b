/*
 * Numbers the humanoid's bones and gives each its text name. The numbers double as array indices,
 * so the enum, the count and the name table must change together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace maskfire {

// The bones of the procedural humanoid; each is a scene object named as below.
enum class HumanBodyBone : int32_t {
    Hips = 0,
    Spine = 1,
    Chest = 2,
    Head = 3,
    LeftUpperArm = 4,
    LeftLowerArm = 5,
    LeftHand = 6,
    RightUpperArm = 7,
    RightLowerArm = 8,
    RightHand = 9,
    LeftUpperLeg = 10,
    LeftLowerLeg = 11,
    LeftFoot = 12,
    RightUpperLeg = 13,
    RightLowerLeg = 14,
    RightFoot = 15,
};

constexpr int HUMAN_BONE_COUNT = 16;

// Listed in enum order, as HumanBoneName indexes by value: LeftHand = 6 reads the seventh entry. A
// name too few would still compile and leave an empty one at the end.
constexpr std::array<std::string_view, HUMAN_BONE_COUNT> HUMAN_BONE_NAMES = {
    "Hips",     "Spine",         "Chest",         "Head",      "LeftUpperArm", "LeftLowerArm",
    "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg",
    "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// The index is not checked, so only the enumerators listed above are valid arguments.
constexpr std::string_view HumanBoneName(HumanBodyBone bone) {
    return HUMAN_BONE_NAMES[static_cast<size_t>(bone)];
}

} // namespace maskfire
