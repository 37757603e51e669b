#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace maskfire {

// Stepping and turning helpers for per-frame motion. Angles are in degrees. A step of 0 or less
// (or one that is not a number) leaves the value where it is; a step never overshoots.

float MoveTowards(float current, float target, float maxDelta);
glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

// The signed turn from `current` to `target` the short way, in (-180, 180].
float DeltaAngle(float current, float target);
// Steps an angle towards another the short way (350 towards 10 passes 0).
float MoveTowardsAngle(float current, float target, float maxDelta);
// Interpolates an angle the short way; t is clamped to 0..1.
float LerpAngle(float from, float to, float t);

// The angle between two directions (0 when either has no length), and between two rotations.
float Angle(glm::vec3 from, glm::vec3 to);
float Angle(glm::quat from, glm::quat to);

// Turns `from` towards `to` along the shortest arc by at most `maxDegrees`.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);
// The shortest rotation that takes direction `from` onto direction `to`; opposite directions
// turn half a turn about an axis perpendicular to them; a zero vector gives no rotation.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

} // namespace maskfire
