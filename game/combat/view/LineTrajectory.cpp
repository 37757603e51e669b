/*
 * Samples the arc of a throw into a LineRenderer. ShowTrajectory turns two end points into a start
 * velocity and passes it to CalculateTrajectory, which rewrites the whole line; ClearTrajectory
 * empties it. Start publishes the object through the static Instance, and the destructor withdraws
 * it, so callers must expect null. Without a line, nothing is drawn.
 */
#include "game/combat/view/LineTrajectory.h"

#include "platform/effects/LineRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace maskfire {

LineTrajectory* LineTrajectory::Instance = nullptr;

LineTrajectory::LineTrajectory() {
    ReceiveEngineUpdates();
}

LineTrajectory::LineTrajectory(LineRenderer* line) : _line(line) {
    ReceiveEngineUpdates();
}

LineTrajectory::LineTrajectory(const LineTrajectory& other) : BaseBehaviour(other), _line(other._line) {}

LineTrajectory::~LineTrajectory() {
    // A newer line may have taken the slot; only the current holder may empty it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LineTrajectory::Start() {
    Instance = this;
    ClearTrajectory();
}

void LineTrajectory::ShowTrajectory(glm::vec3 origin, glm::vec3 target, float jumpPower) {
    // Half the offset per second: without sideways gravity, a target 10 units away is reached at t
    // = 2, which is point 40.
    glm::vec3 velocity = (target - origin) * 0.5f;
    velocity.y += 2.0f * jumpPower;
    CalculateTrajectory(origin, velocity);
}

void LineTrajectory::CalculateTrajectory(glm::vec3 origin, glm::vec3 velocity) {
    if (!_line) {
        return;
    }
    const PhysicsWorld* world = PhysicsWorld::Find();
    const glm::vec3 gravity = world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
    _line->SetPositionCount(0);
    // The last sample is at t = 99 * 0.05 = 4.95, which bounds a flight that never comes down.
    for (int i = 0; i < POINT_COUNT; ++i) {
        const float t = static_cast<float>(i) * POINT_STEP;
        const glm::vec3 point = origin + velocity * t + gravity * (t * t * 0.125f);
        // The ground is the plane y = 0, whatever the scene holds there; an origin below it leaves
        // the line empty.
        if (point.y < 0.0f) {
            break;
        }
        // The count grows first so that index i exists when it is written.
        _line->SetPositionCount(static_cast<size_t>(i) + 1);
        _line->SetPosition(static_cast<size_t>(i), point);
    }
}

void LineTrajectory::ClearTrajectory() {
    if (_line) {
        _line->SetPositionCount(0);
    }
}

void LineTrajectory::RemapReferences(const ReferenceRemap& remap) {
    remap(_line);
}

} // namespace maskfire
