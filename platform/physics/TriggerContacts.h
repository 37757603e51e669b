#pragma once

// Trigger contact tracking of the physics world; used by the physics sources only.

#include "platform/physics/PhysicsEntry.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace maskfire {

class Collider;
class ITriggerListener;
class PhysicsWorld;
class Script;

// Which trigger pairs overlap after each step, from the narrow phase's contacts and from
// sweeps of the triggers' motion since the last step (fast triggers would otherwise pass
// through thin walls between two steps), and the enter/exit notifications that follow.
class TriggerContacts {
public:
    explicit TriggerContacts(const PhysicsWorld& world);

    void Collect(btCollisionDispatcher& dispatcher, btCollisionWorld& collisionWorld,
                 const std::vector<std::unique_ptr<PhysicsEntry>>& entries);
    // Tells both sides of each pair that was left, then of each pair that was entered, earliest
    // on a trigger's path first.
    void Deliver();
    // Forgets a collider leaving the world: its pairs end without notification.
    void Drop(const PhysicsEntry& entry);
    size_t Count() const { return _pairs.size(); }

private:
    struct Contact {
        PhysicsEntry* A = nullptr; // the two records in registration order
        PhysicsEntry* B = nullptr;
        float Order = 0.0f; // fraction of the sweep at which it was met; 1 = at the end

        bool operator<(const Contact& other) const {
            return A != other.A ? A->Serial < other.A->Serial : B->Serial < other.B->Serial;
        }
        bool SameKey(const Contact& other) const { return A == other.A && B == other.B; }
    };
    struct SweepCallback;

    void Add(PhysicsEntry* a, PhysicsEntry* b, float order);
    void Diff();
    void Tell(const Collider& target, const Collider& other, bool enter);
    ITriggerListener* ListenerOf(Script& script);

    struct ListenerType {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = 0; // from the script to its listener part
        bool Listener = false;
    };

    // Room made up front for a busy fight's contacts (a thousand shots among a crowd's limbs),
    // so the lists do not reach new sizes step after step while it builds up.
    static constexpr size_t INITIAL_CONTACTS = 512;

    const PhysicsWorld& _world;
    std::vector<Contact> _pairs; // entered and not left, sorted
    std::vector<Contact> _current;
    std::vector<Contact> _enters;
    std::vector<Contact> _exits;
    std::vector<ListenerType> _listenerTypes; // script types met in deliveries so far
};

} // namespace maskfire
