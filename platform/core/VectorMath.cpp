/*
 * Computes bounded steps and shortest turns for numbers, vectors, angles in degrees and
 * quaternions. The stepping functions share one check of the step and return the target itself
 * once it is within reach, so repeated calls settle on it exactly. The angle functions all rest on
 * DeltaAngle, and RotateTowards on the quaternion Angle.
 */
#include "platform/core/VectorMath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

constexpr glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// An infinite step is refused too, so it leaves the value in place instead of jumping to the
// target.
bool Usable(float step) {
    return std::isfinite(step) && step > 0.0f;
}

template <typename V>
V MoveVector(V current, V target, float maxDistance) {
    if (!Usable(maxDistance)) {
        return current;
    }
    const V delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    // From (0,0) towards (3,4) the distance is 5, so a step of 2 scales delta by 0.4 and gives
    // (1.2, 1.6).
    return current + delta * (maxDistance / distance);
}

} // namespace

float MoveTowards(float current, float target, float maxDelta) {
    if (!Usable(maxDelta)) {
        return current;
    }
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    return MoveVector(current, target, maxDistance);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    return MoveVector(current, target, maxDistance);
}

float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference: 350 to 10 gives -340, then 20; 10 to 350 gives 340,
    // then -20. Exactly -180 becomes 180.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    if (!Usable(maxDelta)) {
        return current;
    }
    const float delta = DeltaAngle(current, target);
    if (std::abs(delta) <= maxDelta) {
        return target;
    }
    // The result is not wrapped: 350 towards 10 by 15 gives 365.
    return current + std::copysign(maxDelta, delta);
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * std::clamp(t, 0.0f, 1.0f);
}

float Angle(glm::vec3 from, glm::vec3 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine just past 1, where acos would give NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
}

float Angle(glm::quat from, glm::quat to) {
    // q and -q are the same rotation: the shorter of the two arcs.
    const float dot = std::min(std::abs(glm::dot(glm::normalize(from), glm::normalize(to))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling.
    return glm::degrees(2.0f * std::acos(dot));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    if (!Usable(maxDegrees)) {
        return from;
    }
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) {
        return glm::normalize(to);
    }
    // Rotations 90 degrees apart with a limit of 30 are blended by a third; the test above keeps
    // the divisor away from zero.
    return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(to), maxDegrees / angle));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-8f || toLength < 1e-8f) {
        return IDENTITY;
    }
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    // Near opposite directions both 1 + cos and the cross product shrink towards zero, leaving no
    // reliable axis to normalize.
    if (cosine < -0.999999f) {
        // Any axis perpendicular to `a` will do; prefer one in the ground plane.
        glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
        // `a` lies along the y axis here, so the first cross product vanished.
        if (glm::dot(axis, axis) < 1e-8f) {
            axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    // Half-way quaternion: (1 + cos, a x b), normalized; exact and free of acos.
    const glm::vec3 axis = glm::cross(a, b);
    // For x onto y the cosine is 0 and the axis (0,0,1), so (1,0,0,1) normalizes to a quarter turn
    // about z.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

} // namespace maskfire
