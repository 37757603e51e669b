#include "platform/physics/PhysicsEntry.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace maskfire {

bool PhysicsEntry::Dynamic() const {
    return Body && !Body->IsKinematic();
}

bool CanTouch(const PhysicsWorld& world, const PhysicsEntry& a, const PhysicsEntry& b, int layerA, int layerB) {
    if (a.Owner->Owner() == b.Owner->Owner()) {
        return false;
    }
    const uint32_t groupA = a.Owner->IgnoreGroup();
    if (groupA != 0 && groupA == b.Owner->IgnoreGroup()) {
        return false;
    }
    const bool aMoves = a.Dynamic() || a.Owner->IsTrigger();
    const bool bMoves = b.Dynamic() || b.Owner->IsTrigger();
    if (!aMoves && !bMoves) {
        return false; // two static solids have nothing to tell each other
    }
    return world.LayersCollide(layerA, layerB);
}

bool CanTouchNow(const PhysicsWorld& world, const PhysicsEntry& a, const PhysicsEntry& b) {
    return CanTouch(world, a, b, a.Owner->Layer(), b.Owner->Layer());
}

} // namespace maskfire
