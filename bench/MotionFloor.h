/*
 * Runs the yard's walls, agents and shots straight on Bullet and Detour, giving hit counts and
 * times to set against the engine scene's. The constructor turns a layout into bodies and crowd
 * agents, and Frame then drives everything. Its fixed steps find hits and fire those shots again,
 * its scripted part re-aims agents and advances shots, and its crowd update places the capsules
 * that the next frame's steps test. The per-agent lists share one index, as do the per-shot ones.
 */
#pragma once

// The floor under MotionScene: the same yard, agents and bullets on Bullet and DetourCrowd
// alone, written the way a program with no engine around them would: collision groups and
// masks chosen for the scene, kinematic capsules placed from the crowd, bullets as
// no-response objects moved and swept by hand, hits read from the manifolds. Its crowd walks
// the engine scene's baked mesh with the same agent parameters, start points and requests, so
// the agents stand where the engine's stand.

#include "bench/MotionScene.h"
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace maskfire::bench {

class MotionFloor {
public:
    using Clock = std::chrono::steady_clock;

    // Bullets meet walls and units; walls and units meet nothing else.
    static constexpr int WALL_GROUP = 1 << motion::OBSTACLE;
    static constexpr int UNIT_GROUP = 1 << motion::UNIT;
    // Bit 20 is 1048576, so the filter fields must be wider than 16 bits. Pairs need each side's
    // mask to hold the other's group.
    static constexpr int BULLET_GROUP = 1 << motion::BULLET;

    // The query and the crowd keep a pointer to the mesh's Detour data, so the mesh must outlive
    // this object. Agents beyond crowdCapacity get no crowd slot and their capsules stay where
    // they start.
    MotionFloor(const motion::Layout& layout, const NavMesh& mesh, int crowdCapacity)
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        using namespace motion;
        for (const Wall& wall : layout.Walls) {
            const glm::vec3 half = wall.Size * 0.5f;
            auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            // The margin must stay inside the box. A wall 0.2 thick has a half of 0.1, giving
            // min(0.04, 0.05) = 0.04; only halves under 0.08 lower it.
            shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
            Add(std::move(shape), wall.Center, btCollisionObject::CF_STATIC_OBJECT, WALL_GROUP, BULLET_GROUP);
        }
        for (const glm::vec3& at : layout.Agents) {
            // Bullet's capsule height runs between the centres of its two caps: 1.8 - 2 * 0.4 =
            // 1.0.
            _agentBodies.push_back(Add(std::make_unique<btCapsuleShape>(AGENT_RADIUS, AGENT_HEIGHT - 2 * AGENT_RADIUS),
                                       at, btCollisionObject::CF_KINEMATIC_OBJECT, UNIT_GROUP, BULLET_GROUP));
        }
        for (int i = 0; i < layout.Bullets; ++i) {
            Shot shot{Flight(i, layout.Half), nullptr, {}};
            // Fired before the body is made, so that the body starts at the shot's first position.
            shot.Flight.Fire();
            shot.Body = Add(std::make_unique<btSphereShape>(BULLET_RADIUS), shot.Flight.Position,
                            btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                            BULLET_GROUP, WALL_GROUP | UNIT_GROUP);
            // Set before the push, so the size is this shot's own slot; Step uses it to get from a
            // contact back to the shot.
            shot.Body->setUserIndex(static_cast<int>(_shots.size()));
            shot.SweepFrom = shot.Body->getWorldTransform().getOrigin();
            _shots.push_back(shot);
        }

        _query.reset(dtAllocNavMeshQuery());
        _query->init(mesh.Mesh(), 2048);
        _filter.setIncludeFlags(mesh.Filter().getIncludeFlags());
        _extents = mesh.SearchExtents();
        _crowd.reset(dtAllocCrowd());
        _crowd->init(crowdCapacity, std::max(mesh.Settings().AgentRadius * 2.0f, 2.0f), mesh.Mesh());
        // The same flags as the query's filter, so that a goal found by the query lies on polygons
        // the crowd may walk.
        _crowd->getEditableFilter(0)->setIncludeFlags(mesh.Filter().getIncludeFlags());
        // Set 0 is the one the agents use, since their zeroed params leave the avoidance type at
        // 0. Copying it first keeps the other defaults. Five directions on two rings plus the
        // centre make 11 sampled velocities, in one pass.
        dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 1;
        _crowd->setObstacleAvoidanceParams(0, &avoidance);
        dtCrowdAgentParams params{};
        params.radius = AGENT_RADIUS;
        params.height = AGENT_HEIGHT;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = AGENT_RADIUS * 12.0f;
        params.pathOptimizationRange = AGENT_RADIUS * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        for (size_t i = 0; i < layout.Agents.size(); ++i) {
            dtPolyRef ref = 0;
            float nearest[3] = {};
            _query->findNearestPoly(&layout.Agents[i].x, &_extents.x, &_filter, &ref, nearest);
            // An agent with no polygon near it, or no free slot, is stored as -1 rather than
            // skipped, which keeps the indices in step with the layout.
            _crowdIndex.push_back(ref != 0 ? _crowd->addAgent(nearest, &params) : -1);
            _timers.push_back(layout.Phases[i]);
        }
        _destinations.assign(layout.Agents.size() * 3, 0.0f);
        _hasDestination.assign(layout.Agents.size(), 0);
    }

    ~MotionFloor() {
        // Members are destroyed in reverse order, bodies before the world, so the world must let
        // go of them here or its own destructor would touch freed bodies.
        for (const auto& body : _bodies) {
            _world.removeRigidBody(body.get());
        }
    }
    MotionFloor(const MotionFloor&) = delete;
    MotionFloor& operator=(const MotionFloor&) = delete;

    // One frame in the engine's order: fixed steps, then the scripts' moves, then the crowd.
    void Frame() {
        const Clock::time_point start = Clock::now();
        _fixed += motion::FRAME;
        // A frame may run no step, one or several; what is left over stays in _fixed for the next
        // frame.
        while (_fixed >= maskfire::Clock::FIXED_DELTA_TIME) {
            _fixed -= maskfire::Clock::FIXED_DELTA_TIME;
            Step(maskfire::Clock::FIXED_DELTA_TIME);
        }
        const Clock::time_point physics = Clock::now();
        MoveScripted(motion::FRAME);
        const Clock::time_point logic = Clock::now();
        _crowd->update(motion::FRAME, nullptr);
        for (size_t i = 0; i < _crowdIndex.size(); ++i) {
            if (_crowdIndex[i] >= 0) {
                const float* at = _crowd->getAgent(_crowdIndex[i])->npos;
                btRigidBody& body = *_agentBodies[i];
                // The crowd's position is at the feet and the body's origin is the capsule's
                // middle, hence the lift of 0.9.
                body.getWorldTransform().setOrigin(btVector3(at[0], at[1] + motion::AGENT_HEIGHT * 0.5f, at[2]));
                StopOnArrival(i);
            }
        }
        const Clock::time_point navigation = Clock::now();
        Physics += Seconds(start, physics);
        Logic += Seconds(physics, logic);
        Navigation += Seconds(logic, navigation);
    }

    // Clears only the times: the hit count and the simulation go on, so warm-up frames can be left
    // out of the timing.
    void ResetTimes() { Physics = Logic = Navigation = 0.0; }
    int64_t Hits() const { return _hits; }

    // What any crowd user does at a goal: an agent that reached it (or cannot) stands still.
    void StopOnArrival(size_t i) {
        // Expects a placed agent, which Frame checks. Without a goal there is nothing to stop, and
        // the velocities are left to the crowd.
        if (!_hasDestination[i]) {
            return;
        }
        dtCrowdAgent& agent = *_crowd->getEditableAgent(_crowdIndex[i]);
        bool stop = agent.targetState == DT_CROWDAGENT_TARGET_FAILED;
        if (!stop && agent.targetState == DT_CROWDAGENT_TARGET_VALID) {
            float remaining = 0.0f;
            float from[3] = {agent.npos[0], agent.npos[1], agent.npos[2]};
            // With no corners the end counts as in sight, and the straight distance to the
            // destination alone decides.
            bool endInSight = agent.ncorners == 0;
            for (int c = 0; c < agent.ncorners; ++c) {
                const float* corner = &agent.cornerVerts[c * 3];
                remaining += dtVdist2D(from, corner);
                dtVcopy(from, corner);
                endInSight = (agent.cornerFlags[c] & DT_STRAIGHTPATH_END) != 0;
            }
            // Corners that don't reach the path's end leave a rest, added as a straight line. An
            // end corner 0.03 away stops the agent; a corner as near without the end flag does
            // not.
            if (!endInSight || agent.ncorners == 0) {
                remaining += dtVdist2D(from, &_destinations[i * 3]);
            }
            stop = endInSight && remaining <= 0.05f;
        }
        if (stop) {
            _hasDestination[i] = 0;
            _crowd->resetMoveTarget(_crowdIndex[i]);
            // Clearing the target alone would let the agent glide on: from 3.5 units/s at an
            // acceleration of 8, for up to about 0.44 s.
            dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
            dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
            dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
        }
    }
    // Where the crowd has the agent, or the origin when it was not placed.
    glm::vec3 AgentPosition(size_t index) const {
        if (_crowdIndex[index] < 0) {
            return glm::vec3(0.0f);
        }
        const float* at = _crowd->getAgent(_crowdIndex[index])->npos;
        return {at[0], at[1], at[2]};
    }

    double Physics = 0.0;
    double Logic = 0.0;
    double Navigation = 0.0;

private:
    // Flight decides where the shot is and Body only follows it; the body is owned by _bodies.
    struct Shot {
        motion::Flight Flight;
        btRigidBody* Body = nullptr;
        btVector3 SweepFrom;
    };

    // Every shot swept over its last move, as fast small triggers must be, collecting all it meets.
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        Sweep() {
            // The group is needed too: walls and units accept only bullets. The mask also keeps
            // the sweep from meeting the shot's own body.
            m_collisionFilterGroup = BULLET_GROUP;
            m_collisionFilterMask = WALL_GROUP | UNIT_GROUP;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
            Met = true;
            // Returning the fraction unchanged leaves the sweep at full length instead of cutting
            // it at this hit.
            return m_closestHitFraction;
        }
        bool Met = false;
    };

    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, glm::vec3 at, int flags, int group, int mask) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        // Zero mass marks a body static, so this is what makes the agents kinematic. It comes
        // before adding, when the world sorts static bodies from the others.
        body->setCollisionFlags(flags);
        _world.addRigidBody(body.get(), group, mask);
        // Adding a static body puts it to sleep, and Bullet skips pairs in which both sleep; shots
        // and walls would then make no contacts.
        body->forceActivationState(DISABLE_DEACTIVATION);
        btRigidBody* added = body.get();
        _shapes.push_back(std::move(shape));
        _bodies.push_back(std::move(body));
        return added;
    }

    void Step(float step) {
        // Zero substeps makes Bullet take exactly one step of this length, leaving Frame's
        // accumulator as the only one.
        _world.stepSimulation(step, 0, step);
        // Hits: shots inside a wall or a unit after the step, or swept through one on the way.
        _hitNow.assign(_shots.size(), 0);
        const int manifolds = _dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(i);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                // Manifolds also hold points that are near but still apart; only a negative
                // distance is an overlap, and one is enough.
                if (manifold->getContactPoint(p).getDistance() < 0.0f) {
                    for (const btCollisionObject* object : {manifold->getBody0(), manifold->getBody1()}) {
                        if (object->getBroadphaseHandle()->m_collisionFilterGroup == BULLET_GROUP) {
                            _hitNow[static_cast<size_t>(object->getUserIndex())] = 1;
                        }
                    }
                    break;
                }
            }
        }
        for (size_t i = 0; i < _shots.size(); ++i) {
            Shot& shot = _shots[i];
            const btTransform& now = shot.Body->getWorldTransform();
            // Shots move only between steps or on firing, so a second step in one frame has
            // nothing to sweep. The sweep matters because a shot covers 40 / 60 = 0.67 units a
            // frame, more than a wall's thickness.
            if ((now.getOrigin() - shot.SweepFrom).length2() > 1e-10f) {
                Sweep sweep;
                btTransform from = now;
                from.setOrigin(shot.SweepFrom);
                _world.convexSweepTest(static_cast<const btConvexShape*>(shot.Body->getCollisionShape()), from, now,
                                       sweep, 0.0f);
                _hitNow[i] = _hitNow[i] || sweep.Met;
            }
            shot.SweepFrom = now.getOrigin();
        }
        // A hit that was not there after the last step is a new one.
        _hitBefore.resize(_shots.size(), 0);
        for (size_t i = 0; i < _shots.size(); ++i) {
            // Touching in steps 1 and 2, clear in 3 and touching in 4 counts as two hits. A shot
            // fired again into a wall is likewise not counted until it has been clear for a step.
            if (_hitNow[i] && !_hitBefore[i]) {
                ++_hits;
                _shots[i].Flight.Fire();
                Place(_shots[i], true);
            }
        }
        // Swapping keeps both buffers allocated; the next step clears the old one before use.
        _hitBefore.swap(_hitNow);
    }

    void MoveScripted(float deltaTime) {
        _targetAngle += deltaTime * motion::TARGET_TURN;
        const glm::vec3 target = motion::TargetAt(_targetAngle);
        for (size_t i = 0; i < _timers.size(); ++i) {
            _timers[i] -= deltaTime;
            if (_timers[i] <= 0.0f) {
                // Set afresh, not added to, so any overshoot is dropped, as the engine scene's
                // Chaser does.
                _timers[i] = motion::REAIM_TIME;
                if (_crowdIndex[i] >= 0) {
                    dtPolyRef ref = 0;
                    float nearest[3] = {};
                    _query->findNearestPoly(&target.x, &_extents.x, &_filter, &ref, nearest);
                    if (ref != 0 && _crowd->requestMoveTarget(_crowdIndex[i], ref, nearest)) {
                        // Kept only for an accepted request, and as the point on the mesh, since
                        // that is what StopOnArrival measures to.
                        dtVcopy(&_destinations[i * 3], nearest);
                        _hasDestination[i] = 1;
                    }
                }
            }
        }
        for (Shot& shot : _shots) {
            // Advance returns false when the range of 20 is spent, after half a second, and the
            // shot has already been fired again.
            Place(shot, !shot.Flight.Advance(deltaTime));
        }
    }

    // A shot that jumped (fired again) starts its next sweep where it now is.
    static void Place(Shot& shot, bool jumped) {
        const glm::vec3 at = shot.Flight.Position;
        shot.Body->getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
        // Without a jump SweepFrom stays put, so moves over several frames with no step between
        // them are swept as one.
        if (jumped) {
            shot.SweepFrom = shot.Body->getWorldTransform().getOrigin();
        }
    }

    static double Seconds(Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    }

    // Detour allocates these objects with its own allocator, so they must go back through its free
    // functions, not delete.
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    // The order of these members matters: the world uses the four before it, and shapes must
    // outlive the bodies that point to them.
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<btRigidBody*> _agentBodies;
    std::vector<Shot> _shots;
    std::vector<char> _hitNow;
    std::vector<char> _hitBefore;

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    dtQueryFilter _filter;
    glm::vec3 _extents{1.0f};
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    // Crowd slot of each layout agent, or -1 when it was not placed.
    std::vector<int> _crowdIndex;
    std::vector<float> _timers;
    std::vector<float> _destinations; // x, y, z per agent
    // 1 from an accepted request until the agent arrives or its target fails.
    std::vector<char> _hasDestination;
    float _targetAngle = 0.0f;
    int64_t _hits = 0;
    float _fixed = 0.0f;
};

} // namespace maskfire::bench
