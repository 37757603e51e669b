#pragma once

#include <glm/vec3.hpp>

#include <functional>

namespace maskfire {

class Engine;
class Transform;

// Called with the world position of the attacking hand when the showcase's attack clip sends
// its blow event: the place for a particle burst.
using AttackEventCallback = std::function<void(glm::vec3 worldPosition)>;

// A small scene of the engine's motion services under `root`: three agents walking around a
// wall to a point behind it and back, a humanoid that falls as a ragdoll (and stands up again
// to fall once more), and a character repeating an attack whose event calls `onAttackEvent`.
// Adds the physics, navigation and animation systems when the engine has none, and bakes the
// engine's navigation mesh for the scene (replacing any other).
void BuildMotionShowcase(Engine& engine, Transform* root);
void BuildMotionShowcase(Engine& engine, Transform* root, AttackEventCallback onAttackEvent);

} // namespace maskfire
