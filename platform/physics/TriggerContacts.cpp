#include "platform/physics/TriggerContacts.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace maskfire {
namespace {
constexpr float MIN_SWEEP = 1e-5f; // a trigger that moved less than this needs no sweep
}

struct TriggerContacts::SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(TriggerContacts& host, PhysicsEntry& self)
        : Host(host), Self(self), SelfProxy(self.Object->getBroadphaseHandle()) {}
    // Layers were synced before the step, so the pair rules Bullet holds are current.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy != SelfProxy && PairAllowed(*SelfProxy, *proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        if (PhysicsEntry* other = EntryOf(result.m_hitCollisionObject)) {
            Host.Add(&Self, other, result.m_hitFraction);
        }
        return m_closestHitFraction; // keep collecting every volume on the path
    }
    TriggerContacts& Host;
    PhysicsEntry& Self;
    const btBroadphaseProxy* SelfProxy;
};

void TriggerContacts::Add(PhysicsEntry* a, PhysicsEntry* b, float order) {
    _current.push_back(a->Serial < b->Serial ? Contact{a, b, order} : Contact{b, a, order});
}

TriggerContacts::TriggerContacts(const PhysicsWorld& world) : _world(world) {
    for (std::vector<Contact>* list : {&_pairs, &_current, &_enters, &_exits}) {
        list->reserve(INITIAL_CONTACTS);
    }
}

void TriggerContacts::Collect(btCollisionDispatcher& dispatcher, btCollisionWorld& collisionWorld,
                              const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    _current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        PhysicsEntry* a = EntryOf(manifold->getBody0());
        PhysicsEntry* b = EntryOf(manifold->getBody1());
        // The broadphase let the pair through under the layers of this step.
        if (!a || !b || !(a->Trigger || b->Trigger)) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            if (manifold->getContactPoint(p).getDistance() < 0.0f) {
                Add(a, b, 1.0f);
                break;
            }
        }
    }
    for (const auto& held : entries) {
        PhysicsEntry& entry = *held;
        const btTransform& now = entry.Object->getWorldTransform();
        if (entry.Trigger && entry.InWorld && !entry.SkipSweep &&
            (now.getOrigin() - entry.SweepFrom.getOrigin()).length2() > MIN_SWEEP * MIN_SWEEP) {
            if (entry.Shape->isConvex()) {
                const auto* convex = static_cast<const btConvexShape*>(entry.Shape.get());
                SweepCallback callback(*this, entry);
                const btTransform from(now.getBasis(), entry.SweepFrom.getOrigin());
                collisionWorld.convexSweepTest(convex, from, now, callback, 0.0f);
            }
        }
        entry.SweepFrom = now;
        entry.SkipSweep = false;
    }
    // One contact per pair, keeping its earliest moment.
    std::sort(_current.begin(), _current.end(),
              [](const Contact& x, const Contact& y) { return x.SameKey(y) ? x.Order < y.Order : x < y; });
    _current.erase(
        std::unique(_current.begin(), _current.end(), [](const Contact& x, const Contact& y) { return x.SameKey(y); }),
        _current.end());
    Diff();
}

void TriggerContacts::Diff() {
    _enters.clear();
    _exits.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _pairs.size() || j < _current.size()) {
        if (j == _current.size() || (i < _pairs.size() && _pairs[i] < _current[j])) {
            _exits.push_back(_pairs[i++]);
        } else if (i == _pairs.size() || _current[j] < _pairs[i]) {
            _enters.push_back(_current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    _pairs.swap(_current);
    // Earlier on the sweep first; ties in key order (std::sort: no temporary buffer).
    std::sort(_enters.begin(), _enters.end(),
              [](const Contact& x, const Contact& y) { return x.Order != y.Order ? x.Order < y.Order : x < y; });
}

ITriggerListener* TriggerContacts::ListenerOf(Script& script) {
    // Where the listener part sits in a script is fixed by the script's type (no virtual bases),
    // so each type is cast once.
    const std::type_info* type = &typeid(script);
    for (const ListenerType& known : _listenerTypes) {
        if (known.Type == type) {
            return known.Listener ? reinterpret_cast<ITriggerListener*>(reinterpret_cast<char*>(&script) + known.Offset)
                                  : nullptr;
        }
    }
    auto* listener = dynamic_cast<ITriggerListener*>(&script);
    const std::ptrdiff_t offset = listener ? reinterpret_cast<char*>(listener) - reinterpret_cast<char*>(&script) : 0;
    _listenerTypes.push_back({type, offset, listener != nullptr});
    return listener;
}

void TriggerContacts::Tell(const Collider& target, const Collider& other, bool enter) {
    GameObject& object = *target.Owner();
    // By index: a listener may add scripts.
    for (size_t i = 0; i < object.Scripts().size(); ++i) {
        Script& script = *object.Scripts()[i];
        ITriggerListener* listener = ListenerOf(script);
        if (!listener || !script.IsActiveAndEnabled()) {
            continue;
        }
        if (enter) {
            listener->OnTriggerEnter(other);
        } else {
            listener->OnTriggerExit(other);
        }
    }
}

void TriggerContacts::Deliver() {
    // A contact is told to both sides, the trigger's own object first, even when the first
    // listener disables something (a shot going back to its pool): colliders live on until the
    // end of the frame. Contacts of a collider disabled meanwhile are dropped (Drop clears them),
    // and an entry whose sides were moved out of reach of each other is not told.
    const auto sides = [](const Contact& c) {
        const bool aFirst = c.A->Owner->IsTrigger();
        return std::pair<const Collider*, const Collider*>(aFirst ? c.A->Owner : c.B->Owner,
                                                           aFirst ? c.B->Owner : c.A->Owner);
    };
    for (size_t i = 0; i < _exits.size(); ++i) {
        const Contact c = _exits[i];
        if (c.A && c.B) {
            const auto [first, second] = sides(c);
            Tell(*first, *second, false);
            Tell(*second, *first, false);
        }
    }
    for (size_t i = 0; i < _enters.size(); ++i) {
        const Contact c = _enters[i];
        if (!c.A || !c.B) {
            continue;
        }
        if (!CanTouchNow(_world, *c.A, *c.B)) {
            const auto at = std::lower_bound(_pairs.begin(), _pairs.end(), c);
            if (at != _pairs.end() && at->SameKey(c)) {
                _pairs.erase(at);
            }
            continue;
        }
        const auto [first, second] = sides(c);
        Tell(*first, *second, true);
        Tell(*second, *first, true);
    }
    _enters.clear();
    _exits.clear();
}

void TriggerContacts::Drop(const PhysicsEntry& entry) {
    std::erase_if(_pairs, [&entry](const Contact& c) { return c.A == &entry || c.B == &entry; });
    for (std::vector<Contact>* list : {&_enters, &_exits}) {
        for (Contact& c : *list) {
            if (c.A == &entry || c.B == &entry) {
                c.A = c.B = nullptr;
            }
        }
    }
    _current.clear();
}

} // namespace maskfire
