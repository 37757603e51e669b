/*
 * Decides which colliders may meet, in two forms. SetPairRules copies the rules into the Bullet
 * object's user indices, and PairAllowed tests a broadphase pair from those copies; CanTouch
 * answers the same question from the colliders themselves. The two must stay in step, and the
 * copies are current only as of the last SetPairRules call.
 */
#include "platform/physics/PhysicsEntry.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <cstdint>

namespace maskfire {

bool PhysicsEntry::Dynamic() const {
    return Body && !Body->IsKinematic();
}

namespace {

// Drops the low four address bits and folds the upper half into the lower, so two objects can
// share a key; equal keys are therefore only a hint.
int ObjectKey(const void* object) {
    const auto bits = reinterpret_cast<uintptr_t>(object);
    return static_cast<int>(static_cast<uint32_t>(bits >> 4) ^ static_cast<uint32_t>(bits >> 36));
}

} // namespace

void SetPairRules(PhysicsEntry& entry) {
    btCollisionObject& object = *entry.Object;
    object.setUserIndex(static_cast<int>(entry.Owner->IgnoreGroup()));
    object.setUserIndex2(entry.Dynamic() || entry.Owner->IsTrigger() ? 1 : 0);
    object.setUserIndex3(ObjectKey(entry.Owner->Owner()));
}

bool PairAllowed(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    if ((a.m_collisionFilterGroup & b.m_collisionFilterMask) == 0 ||
        (b.m_collisionFilterGroup & a.m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* objectA = static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b.m_clientObject);
    if (objectA->getUserIndex2() == 0 && objectB->getUserIndex2() == 0) {
        return false; // two static solids
    }
    const int group = objectA->getUserIndex();
    if (group != 0 && group == objectB->getUserIndex()) {
        return false;
    }
    // Different keys prove different objects. Equal keys may be a clash, so the owners themselves
    // are compared, at the cost of reading the records.
    if (objectA->getUserIndex3() == objectB->getUserIndex3()) {
        const PhysicsEntry* entryA = EntryOf(objectA);
        const PhysicsEntry* entryB = EntryOf(objectB);
        return entryA && entryB && entryA->Owner->Owner() != entryB->Owner->Owner();
    }
    return true;
}

bool CanTouch(const PhysicsWorld& world, const PhysicsEntry& a, const PhysicsEntry& b, int layerA, int layerB) {
    if (a.Owner->Owner() == b.Owner->Owner()) {
        return false;
    }
    const uint32_t groupA = a.Owner->IgnoreGroup();
    if (groupA != 0 && groupA == b.Owner->IgnoreGroup()) {
        return false;
    }
    // A kinematic body that is no trigger counts as not moving here, so it never pairs with a
    // static solid or another such body.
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
