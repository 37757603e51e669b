/*
 * Keeps a Bullet world in step with the scene's colliders, bodies and joints. Each registered
 * collider has one record, which owns its Bullet shape and body and is reached from the collider,
 * its transform and the Rigidbody it serves. A fixed step pulls moved transforms in, settles the
 * joints, steps Bullet, writes dynamic poses back and then handles trigger contacts; a ray query
 * runs the same pull first. Changes of kind, mass, shape or layer go through Configure, which
 * takes the object out of the world and puts it back. Dirty flags put off joint, order and layer
 * matrix work until it is needed.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/ReservingSolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerContacts.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace maskfire {
namespace {

// Bullet treats a mass of zero as immovable, so a dynamic body is given at least this much.
constexpr float MIN_MASS = 1e-4f;

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.Parent(); at; at = at->Parent()) {
        ++depth;
    }
    return depth;
}

// The collider's centre, scaled and turned with the object, is the Bullet origin. Centre (0, 1, 0)
// at scale 2 on an unrotated object at height 3 gives height 5; WriteBack subtracts the same
// offset.
btTransform PoseOf(const Collider& collider, glm::vec3 scale) {
    const Transform& t = *collider.GetTransform();
    const glm::quat rotation = t.Rotation();
    const glm::vec3 position = t.Position() + rotation * (collider.Center() * scale);
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : Owner(owner) {
        Dispatcher = std::make_unique<btCollisionDispatcher>(&Configuration);
        World = std::make_unique<btDiscreteDynamicsWorld>(Dispatcher.get(), &Broadphase, &Solver, &Configuration);
        // Set before the first object enters, since pairs are filtered as they form.
        World->getPairCache()->setOverlapFilterCallback(&Filter);
        World->setGravity(ToBullet(owner._gravity));
    }

    // Which pairs the broadphase keeps: layers, ignore groups, one object, static pairs, all
    // read from what Bullet holds for each object (SetPairRules).
    struct LayerFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const override {
            return PairAllowed(*proxyA, *proxyB);
        }
    };

    // Members are destroyed in reverse order of declaration, so the order matters: records and
    // joints go before World, and World before the dispatcher, broadphase and solver it points at.
    PhysicsWorld& Owner;
    btDefaultCollisionConfiguration Configuration;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    btDbvtBroadphase Broadphase;
    ReservingSolver Solver;
    LayerFilter Filter;
    std::unique_ptr<btDiscreteDynamicsWorld> World;

    std::vector<std::unique_ptr<PhysicsEntry>> Entries;
    // Records of colliders that left, emptied, for the next collider that comes: pooled shots
    // are enabled and disabled all through a fight.
    std::vector<std::unique_ptr<PhysicsEntry>> Spare;
    uint64_t Registered = 0; // entries ever registered: the next one's serial
    // Raw pointers to records held in Entries, rebuilt by WriteBack when OrderDirty is set; a
    // record that leaves or changes kind must set that flag before the next write-back.
    std::vector<PhysicsEntry*> DynamicOrder;
    bool OrderDirty = false;

    // A and B are the records the constraint was built on, not the wanted ones; they are
    // meaningful only while Constraint is set.
    struct JointRecord {
        CharacterJoint* Joint = nullptr;
        std::unique_ptr<btTypedConstraint> Constraint;
        PhysicsEntry* A = nullptr;
        PhysicsEntry* B = nullptr;
    };
    std::vector<JointRecord> Joints;
    // A joint's wanted state changes only when one of its bodies enters or leaves the world
    // (which is also how a body's kind or mass changes), or a joint comes: the walk waits for
    // one of those rather than visit every joint each step (pooled shots come and go all the
    // time, but no joint reads them).
    bool JointsDirty = false;

    void JointBodyChanged(const Rigidbody* body) {
        if (body && body->_jointed) {
            JointsDirty = true;
        }
    }

    TriggerContacts Contacts{Owner};
    bool MatrixDirty = false;

    void AddToWorld(PhysicsEntry& entry) {
        if (entry.InWorld) {
            return;
        }
        // An out-of-range layer gets neither group nor mask, so PairAllowed rejects its pairs and
        // a ray's layer test never matches it.
        const bool onLayer = entry.Layer >= 0 && entry.Layer < LAYER_COUNT;
        const auto group = static_cast<int>(onLayer ? LayerBit(entry.Layer) : 0u);
        const auto mask = static_cast<int>(onLayer ? Owner._layerMasks[static_cast<size_t>(entry.Layer)] : 0u);
        World->addRigidBody(entry.Object.get(), group, mask);
        entry.Object->forceActivationState(DISABLE_DEACTIVATION);
        if (entry.Dynamic() && !entry.Body->UseGravity()) {
            // The flag set in Configure only stops the world from handing out its own gravity; a
            // body that used gravity earlier still holds the old value until it is cleared.
            entry.Object->setGravity(btVector3(0, 0, 0));
        }
        entry.InWorld = true;
        JointBodyChanged(entry.Body);
    }

    void RemoveFromWorld(PhysicsEntry& entry) {
        if (!entry.InWorld) {
            return;
        }
        // A record that was static until now has zero inverse mass, so the velocity stored in a
        // body just attached is not overwritten by zeros.
        if (entry.Body && entry.Object->getInvMass() > 0.0f) {
            // Keeps the motion across a re-configuration (layer change, new shape).
            entry.Body->_velocity = ToGlm(entry.Object->getLinearVelocity());
            entry.Body->_angularVelocity = ToGlm(entry.Object->getAngularVelocity());
        }
        // A constraint refers to both Bullet bodies, so it has to leave before either of them
        // does. ResolveJoints builds it anew once both are back.
        for (JointRecord& joint : Joints) {
            if (joint.Constraint && (joint.A == &entry || joint.B == &entry)) {
                World->removeConstraint(joint.Constraint.get());
                joint.Constraint.reset();
                joint.A = joint.B = nullptr;
            }
        }
        World->removeRigidBody(entry.Object.get());
        entry.InWorld = false;
        JointBodyChanged(entry.Body);
    }

    // Mass, flags and pose from the collider and its body; the record leaves and re-enters
    // the world so that the broadphase re-pairs it.
    void Configure(PhysicsEntry& entry) {
        // Leaving first also saves a dynamic body's velocity, which is put back further down.
        RemoveFromWorld(entry);
        btRigidBody& object = *entry.Object;
        const bool dynamic = entry.Dynamic();
        int flags = object.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!entry.Body) {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        } else if (!dynamic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        entry.Trigger = entry.Owner->IsTrigger();
        if (entry.Trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object.setCollisionFlags(flags);
        // Must come before AddToWorld, as the pair filter reads these indices when the object
        // enters.
        SetPairRules(entry);
        object.setWorldTransform(PoseOf(*entry.Owner, entry.Scale));
        object.setInterpolationWorldTransform(object.getWorldTransform());
        if (dynamic) {
            const Rigidbody& body = *entry.Body;
            const float mass = std::max(body.Mass(), MIN_MASS);
            btVector3 inertia(0, 0, 0);
            entry.Shape->calculateLocalInertia(mass, inertia);
            object.setMassProps(mass, inertia);
            object.setDamping(body.Drag(), body.AngularDrag());
            object.setAngularFactor(body.FreezeRotation() ? 0.0f : 1.0f);
            object.setFlags(body.UseGravity() ? object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                              : object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            // Small fast bodies sweep instead of stepping through thin walls.
            btVector3 center;
            btScalar radius = 0;
            entry.Shape->getBoundingSphere(center, radius);
            // A bounding radius of 0.4 gives a threshold of 0.2 and a swept sphere of 0.16: moving
            // more than 0.2 in one step makes Bullet sweep the smaller sphere along the path.
            object.setCcdMotionThreshold(radius * 0.5f);
            object.setCcdSweptSphereRadius(radius * 0.4f);
        } else {
            object.setMassProps(0.0f, btVector3(0, 0, 0));
            object.setCcdMotionThreshold(0.0f);
        }
        object.updateInertiaTensor();
        object.setLinearVelocity(btVector3(0, 0, 0));
        object.setAngularVelocity(btVector3(0, 0, 0));
        AddToWorld(entry);
        if (dynamic) {
            Rigidbody& body = *entry.Body;
            object.setLinearVelocity(ToBullet(body._velocity));
            object.setAngularVelocity(ToBullet(body._angularVelocity));
            // A stored impulse is applied once, on top of the restored velocity, and cleared so
            // that the next Configure does not repeat it. An impulse of 10 on a resting mass of 2
            // gives a speed of 5.
            if (body._pendingImpulse != glm::vec3(0.0f)) {
                object.applyCentralImpulse(ToBullet(body._pendingImpulse));
                body._pendingImpulse = glm::vec3(0.0f);
            }
        }
        // The sweep start and the version are taken from the pose just set, so this placement is
        // neither swept from the old pose nor seen as a move by Sync.
        entry.SweepFrom = object.getWorldTransform();
        entry.Version = entry.Owner->GetTransform()->Version();
        OrderDirty = true;
    }

    // The old shape is freed by the assignment while the Bullet object still points at it, so a
    // record must be out of the world first, and Configure must follow to refresh inertia and
    // sweep sizes.
    void MakeShape(PhysicsEntry& entry) {
        entry.Scale = AbsScale(*entry.Owner->GetTransform());
        entry.Shape = entry.Owner->CreateShape(entry.Scale);
        if (entry.Object) {
            entry.Object->setCollisionShape(entry.Shape.get());
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.Shape.get());
            entry.Object = std::make_unique<btRigidBody>(info);
            // Records live behind unique_ptr, so this address holds when Entries grows or is
            // reordered.
            entry.Object->setUserPointer(&entry);
        }
    }

    void ResolveJoints() {
        if (!JointsDirty) {
            return;
        }
        JointsDirty = false;
        for (JointRecord& record : Joints) {
            Rigidbody* own = record.Joint->Owner()->GetScript<Rigidbody>();
            PhysicsEntry* a = own ? static_cast<PhysicsEntry*>(own->_entry) : nullptr;
            Rigidbody* other = record.Joint->_connectedBody.Get();
            PhysicsEntry* b = other ? static_cast<PhysicsEntry*>(other->_entry) : nullptr;
            if (own && other) {
                own->_jointed = true;
                other->_jointed = true;
            } else {
                JointsDirty = true; // a body still to come is noticed by looking again
            }
            // Between two kinematic bodies (an animated ragdoll) a joint has nothing to hold.
            const bool wanted = a && b && a != b && a->InWorld && b->InWorld && (a->Dynamic() || b->Dynamic());
            if (record.Constraint && (!wanted || record.A != a || record.B != b)) {
                World->removeConstraint(record.Constraint.get());
                record.Constraint.reset();
            }
            if (wanted && !record.Constraint) {
                const glm::vec3 pivot = record.Joint->GetTransform()->TransformPoint(record.Joint->Anchor());
                // The world pivot is expressed in each body's own frame. With unrotated bodies at
                // x 0 and 2 and the pivot at 1, inA is +1 and inB is -1, and the joint keeps those
                // two points together.
                const btVector3 inA = a->Object->getWorldTransform().inverse() * ToBullet(pivot);
                const btVector3 inB = b->Object->getWorldTransform().inverse() * ToBullet(pivot);
                record.Constraint = std::make_unique<btPoint2PointConstraint>(*a->Object, *b->Object, inA, inB);
                World->addConstraint(record.Constraint.get(), true);
                record.A = a;
                record.B = b;
            }
        }
    }

    // `bounds`: also brings the broadphase bounds up to date. A step recomputes every object's
    // bounds itself, so the sync before a step leaves them; a query between steps needs them.
    void Sync(PhysicsEntry& entry, bool bounds) {
        Collider& collider = *entry.Owner;
        const Transform& transform = *collider.GetTransform();
        bool reconfigure = false;
        if (collider.Owner()->Layer() != entry.Layer) {
            // Stored before Configure, because AddToWorld takes group and mask from it.
            entry.Layer = collider.Owner()->Layer();
            reconfigure = true;
        }
        if (transform.Version() != entry.Version) {
            entry.Version = transform.Version();
            if (AbsScale(transform) != entry.Scale) {
                RemoveFromWorld(entry);
                MakeShape(entry);
                reconfigure = true;
            } else {
                btRigidBody& object = *entry.Object;
                // A plain move keeps the object in the world, with its velocity, and leaves
                // SweepFrom at the old pose so that a trigger's path can be swept.
                object.setWorldTransform(PoseOf(collider, entry.Scale));
                object.setInterpolationWorldTransform(object.getWorldTransform());
                if (bounds && entry.InWorld) {
                    World->updateSingleAabb(&object);
                }
            }
        }
        if (reconfigure) {
            Configure(entry);
        }
    }

    // Only the colliders whose transform, chain or layer changed since the last sync, as the
    // scene lists them; after a matrix change, all of them.
    void SyncAll(bool bounds) {
        if (!Owner._scene) {
            return;
        }
        if (!MatrixDirty) {
            // The watcher is the head of a chain through the object's records, so one listed
            // transform brings all its colliders along.
            Owner._scene->DrainMoved([this, bounds](Transform& transform) {
                for (auto* entry = static_cast<PhysicsEntry*>(transform.Watcher()); entry;
                     entry = entry->NextOnObject) {
                    Sync(*entry, bounds);
                }
            });
            return;
        }
        Owner._scene->ClearMoved();
        for (size_t i = 0; i < Entries.size(); ++i) {
            PhysicsEntry& entry = *Entries[i];
            entry.Layer = -1; // forces a re-pairing under the new matrix
            Sync(entry, bounds);
        }
        MatrixDirty = false;
    }

    void WriteBack() {
        if (OrderDirty) {
            DynamicOrder.clear();
            for (const auto& entry : Entries) {
                if (entry->Dynamic()) {
                    entry->Depth = DepthOf(*entry->Owner->GetTransform());
                    DynamicOrder.push_back(entry.get());
                }
            }
            // A root has depth 0 and its child 1. Parents are written first because moving a
            // parent carries its children along, and the child's own pose must be the last one
            // set.
            std::sort(DynamicOrder.begin(), DynamicOrder.end(), [](const PhysicsEntry* a, const PhysicsEntry* b) {
                return a->Depth != b->Depth ? a->Depth < b->Depth : a->Index < b->Index;
            });
            OrderDirty = false;
        }
        for (PhysicsEntry* entry : DynamicOrder) {
            const btTransform& pose = entry->Object->getWorldTransform();
            const btQuaternion r = pose.getRotation();
            const glm::quat rotation(r.w(), r.x(), r.y(), r.z());
            const glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * (entry->Owner->Center() * entry->Scale);
            Transform& transform = *entry->Owner->GetTransform();
            transform.SetPositionAndRotation(position, rotation);
            // Records the write's own version, so the next Sync does not take it for a move by a
            // script. Other colliders on the object still hold the old version and follow.
            entry->Version = transform.Version();
        }
    }
};

PhysicsWorld::PhysicsWorld() {
    // Has to come before Impl creates any Bullet object, so that what is allocated and what is
    // freed go through the same allocator.
    UseBulletMemoryPool();
    _layerMasks.fill(ALL_LAYERS);
    _impl = std::make_unique<Impl>(*this);
    if (!Engine::Exists()) {
        return;
    }
    // Scripts enabled before this world existed found none to register with, so they are gathered
    // here.
    std::vector<Collider*> colliders;
    Engine::Current().GetScene().FindScripts(colliders, false, TypeMatch::Derived);
    for (Collider* collider : colliders) {
        if (collider->IsActiveAndEnabled()) {
            Register(*collider);
        }
    }
    std::vector<CharacterJoint*> joints;
    Engine::Current().GetScene().FindScripts(joints);
    for (CharacterJoint* joint : joints) {
        if (joint->IsActiveAndEnabled()) {
            RegisterJoint(*joint);
        }
    }
}

// Bullet keeps raw pointers, so constraints and objects leave it before the records are freed.
// Colliders, bodies and joints may outlive the world, so their links back are cleared and their
// later Unregister calls do not happen.
PhysicsWorld::~PhysicsWorld() {
    for (Impl::JointRecord& joint : _impl->Joints) {
        if (joint.Constraint) {
            _impl->World->removeConstraint(joint.Constraint.get());
        }
        joint.Joint->_registered = false;
    }
    for (const auto& entry : _impl->Entries) {
        _impl->RemoveFromWorld(*entry);
        entry->Owner->GetTransform()->SetWatcher(nullptr);
        entry->Owner->_world = nullptr;
        entry->Owner->_entry = nullptr;
        if (entry->Body) {
            entry->Body->_entry = nullptr;
            entry->Body->_world = nullptr;
        }
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _gravity = gravity;
    _impl->World->setGravity(ToBullet(gravity));
    for (const auto& entry : _impl->Entries) {
        if (entry->Dynamic() && !entry->Body->UseGravity()) {
            entry->Object->setGravity(btVector3(0, 0, 0));
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LAYER_COUNT || layerB < 0 || layerB >= LAYER_COUNT) {
        Log::Error("Physics layer out of range: {} {}", layerA, layerB);
        return;
    }
    const uint32_t bitA = LayerBit(layerA);
    const uint32_t bitB = LayerBit(layerB);
    if (ignore) {
        // Both rows are changed, since a pair needs each side's mask to contain the other's group.
        // Ignoring layers 2 and 5 clears layer 5 in row 2 and layer 2 in row 5.
        _layerMasks[layerA] &= ~bitB;
        _layerMasks[layerB] &= ~bitA;
    } else {
        _layerMasks[layerA] |= bitB;
        _layerMasks[layerB] |= bitA;
    }
    // LayersCollide gives the new answer at once; Bullet's pairs change at the next sync.
    _impl->MatrixDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LAYER_COUNT || layerB < 0 || layerB >= LAYER_COUNT) {
        return false;
    }
    return (_layerMasks[layerA] & LayerBit(layerB)) != 0;
}

void PhysicsWorld::FixedUpdate(float fixedDeltaTime) {
    Impl& impl = *_impl;
    // Bounds are left to the step, and joints come after the sync so that their pivots use current
    // poses.
    impl.SyncAll(false);
    impl.ResolveJoints();
    // Zero substeps makes Bullet advance by exactly the given time in one step, without saving up
    // a remainder or interpolating.
    impl.World->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    impl.WriteBack();
    // Contacts come after the write-back, so the transforms already show this step's result.
    impl.Contacts.Collect(*impl.Dispatcher, *impl.World, impl.Entries);
    impl.Contacts.Deliver();
}

void PhysicsWorld::SyncTransforms() {
    _impl->SyncAll(true);
}

namespace {

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, LayerMask mask, TriggerQuery triggers)
        : ClosestRayResultCallback(from, to), Mask(mask), Triggers(triggers) {}
    // Layers were synced before the query, so the object's collision group is its layer now.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & Mask) == 0) {
            return false;
        }
        const PhysicsEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return entry && entry->InWorld && (Triggers == TriggerQuery::Collide || !entry->Trigger);
    }
    LayerMask Mask;
    TriggerQuery Triggers;
};

} // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask layerMask, TriggerQuery triggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails too. An infinite maxDistance passes and is
    // cut to MAX_RAY_DISTANCE below.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || !std::isfinite(length)) {
        return false;
    }
    if (!std::isfinite(maxDistance) || maxDistance > MAX_RAY_DISTANCE) {
        maxDistance = MAX_RAY_DISTANCE;
    }
    SyncTransforms();
    const glm::vec3 end = origin + direction / length * maxDistance;
    ClosestRay callback(ToBullet(origin), ToBullet(end), layerMask, triggers);
    _impl->World->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    const PhysicsEntry* entry = EntryOf(callback.m_collisionObject);
    if (!callback.hasHit() || !entry) {
        return false;
    }
    hit.HitCollider = entry->Owner;
    hit.Object = entry->Owner->Owner();
    hit.Point = ToGlm(callback.m_hitPointWorld);
    hit.Normal = ToGlm(callback.m_hitNormalWorld);
    // The fraction is of the shortened ray: with maxDistance 100 and a direction of any accepted
    // length, a fraction of 0.25 is 25 units.
    hit.Distance = callback.m_closestHitFraction * maxDistance;
    hit.Layer = hit.Object->Layer();
    return true;
}

size_t PhysicsWorld::ColliderCount() const {
    return _impl->Entries.size();
}

size_t PhysicsWorld::TriggerContactCount() const {
    return _impl->Contacts.Count();
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._world) {
        return;
    }
    std::unique_ptr<PhysicsEntry> entry;
    if (_impl->Spare.empty()) {
        entry = std::make_unique<PhysicsEntry>();
    } else {
        entry = std::move(_impl->Spare.back());
        _impl->Spare.pop_back();
    }
    entry->Owner = &collider;
    entry->Layer = collider.Owner()->Layer();
    entry->Index = _impl->Entries.size();
    entry->Serial = ++_impl->Registered;
    collider._world = this;
    collider._entry = entry.get();
    _scene = &collider.Owner()->GetScene();
    Transform& transform = *collider.GetTransform();
    entry->NextOnObject = static_cast<PhysicsEntry*>(transform.Watcher());
    transform.SetWatcher(entry.get());
    _impl->MakeShape(*entry);
    // A body drives the first collider of its object; further colliders follow the object.
    if (Rigidbody* body = collider.Owner()->GetScript<Rigidbody>();
        body && body->IsActiveAndEnabled() && !body->_entry) {
        entry->Body = body;
        body->_entry = entry.get();
        body->_world = this;
    }
    _impl->Configure(*entry);
    _impl->Entries.push_back(std::move(entry));
}

void PhysicsWorld::Unregister(Collider& collider) {
    auto* entry = static_cast<PhysicsEntry*>(collider._entry);
    if (!entry) {
        return;
    }
    // Goes first, while Body and the Bullet object are still linked, so that velocity is saved and
    // constraints are dropped.
    _impl->RemoveFromWorld(*entry);
    _impl->Contacts.Drop(*entry);
    Transform& transform = *collider.GetTransform();
    // The record is unhooked from the chain before it is emptied, or SyncAll would walk into a
    // spare record.
    if (transform.Watcher() == entry) {
        transform.SetWatcher(entry->NextOnObject);
    } else {
        for (auto* at = static_cast<PhysicsEntry*>(transform.Watcher()); at; at = at->NextOnObject) {
            if (at->NextOnObject == entry) {
                at->NextOnObject = entry->NextOnObject;
                break;
            }
        }
    }
    if (entry->Body) {
        entry->Body->_velocity = ToGlm(entry->Object->getLinearVelocity());
        entry->Body->_entry = nullptr;
        entry->Body->_world = nullptr;
    }
    collider._world = nullptr;
    collider._entry = nullptr;
    _impl->JointBodyChanged(entry->Body);
    auto& entries = _impl->Entries;
    const size_t index = entry->Index;
    // Swap with the last and pop: removing A from A, B, C leaves C, B, with C's Index set to 0.
    // The last record swaps with itself, which changes nothing.
    std::swap(entries[index], entries.back());
    entries[index]->Index = index;
    std::unique_ptr<PhysicsEntry> left = std::move(entries.back());
    entries.pop_back();
    *left = PhysicsEntry{}; // its body and shape go back to Bullet's pool
    // The reset record has no Bullet object, so MakeShape builds a new one when it is reused.
    _impl->Spare.push_back(std::move(left));
    _impl->OrderDirty = true;
}

void PhysicsWorld::ResetSweep(Collider& collider) {
    if (auto* entry = static_cast<PhysicsEntry*>(collider._entry)) {
        entry->SkipSweep = true;
    }
}

void PhysicsWorld::RebuildShape(Collider& collider) {
    auto* entry = static_cast<PhysicsEntry*>(collider._entry);
    if (!entry) {
        return;
    }
    _impl->RemoveFromWorld(*entry);
    _impl->MakeShape(*entry);
    _impl->Configure(*entry);
}

// A collider registered before its body became active was set up as static; this hands its record
// to the body and configures it again. Without a registered collider nothing happens, and Register
// can link the two later.
void PhysicsWorld::AttachBody(Rigidbody& body) {
    Collider* collider = body.Owner()->GetScript<Collider>(TypeMatch::Derived);
    auto* entry = collider ? static_cast<PhysicsEntry*>(collider->_entry) : nullptr;
    if (!entry || entry->Body == &body) {
        return;
    }
    _impl->JointBodyChanged(entry->Body);
    entry->Body = &body;
    body._entry = entry;
    body._world = this;
    _impl->Configure(*entry);
}

void PhysicsWorld::DetachBody(Rigidbody& body) {
    auto* entry = static_cast<PhysicsEntry*>(body._entry);
    if (!entry) {
        return;
    }
    // Read here because Configure finds no Body on the record any more and would not save it. For
    // the same reason the joints are flagged by hand. The collider stays in the world as a static
    // one.
    body._velocity = ToGlm(entry->Object->getLinearVelocity());
    body._angularVelocity = ToGlm(entry->Object->getAngularVelocity());
    _impl->JointBodyChanged(&body);
    entry->Body = nullptr;
    body._entry = nullptr;
    body._world = nullptr;
    _impl->Configure(*entry);
}

void PhysicsWorld::RefreshBody(Rigidbody& body) {
    if (auto* entry = static_cast<PhysicsEntry*>(body._entry)) {
        body._velocity = ToGlm(entry->Object->getLinearVelocity());
        body._angularVelocity = ToGlm(entry->Object->getAngularVelocity());
        _impl->Configure(*entry);
    }
}

void PhysicsWorld::RegisterJoint(CharacterJoint& joint) {
    if (joint._registered) {
        return;
    }
    joint._registered = true;
    // Only listed here: the constraint is built by ResolveJoints in a fixed step, once both bodies
    // have records.
    _impl->Joints.push_back({&joint, nullptr, nullptr, nullptr});
    _impl->JointsDirty = true;
}

void PhysicsWorld::UnregisterJoint(CharacterJoint& joint) {
    auto& joints = _impl->Joints;
    const auto at = std::find_if(joints.begin(), joints.end(),
                                 [&joint](const Impl::JointRecord& record) { return record.Joint == &joint; });
    if (at == joints.end()) {
        return;
    }
    if (at->Constraint) {
        // The world holds a raw pointer to the constraint, which erase destroys.
        _impl->World->removeConstraint(at->Constraint.get());
    }
    joints.erase(at);
    joint._registered = false;
}

} // namespace maskfire
