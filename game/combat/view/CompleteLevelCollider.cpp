#include "game/combat/view/CompleteLevelCollider.h"

#include "game/combat/PhysicsLayers.h"
#include "platform/physics/Collider.h"

namespace maskfire {

void CompleteLevelCollider::StartMe() {
    BaseBehaviour::StartMe();
}

void CompleteLevelCollider::OnTriggerEnter(const Collider& other) {
    if (_levelCompleted || other.Layer() != PhysicsLayers::PLAYER_BODY) {
        return;
    }
}

} // namespace maskfire
