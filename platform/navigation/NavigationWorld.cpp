/*
 * Keeps one Detour crowd in step with the enabled NavMeshAgents. A bake replaces the mesh, then
 * rebuilds the crowd over it and places the listed agents again. Each Update advances the crowd
 * first, then copies the results into agents and their transforms and checks for arrival. An
 * agent's crowd index links it to its slot and is -1 while it has none, so code that replaces the
 * crowd must renew these indices.
 */
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

constexpr float ARRIVE_DISTANCE = 0.05f; // closer than this to the destination is arrived
constexpr float TURN_SPEED_MIN = 0.1f;   // slower walkers keep their heading

// Height is ignored: (0, 5, 0) to (3, 0, 4) measures 5.
float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Rebuilt from the agent whenever it is placed, reconfigured or moved to a larger crowd, so the
// agent's fields remain the source of its tuning.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = agent.Radius();
    params.height = agent.Height();
    params.maxAcceleration = agent.Acceleration();
    // A zero limit keeps a stopped agent in the crowd without letting it walk.
    params.maxSpeed = agent.IsStopped() ? 0.0f : agent.Speed();
    // Ranges scale with the body: a radius of 0.4 looks 4.8 around for collisions and optimizes
    // the path over 12.
    params.collisionQueryRange = agent.Radius() * 12.0f;
    params.pathOptimizationRange = agent.Radius() * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

} // namespace

void NavigationWorld::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavigationWorld::NavigationWorld() {
    if (!Engine::Exists()) {
        return;
    }
    // Agents enabled before this system existed found no world in OnEnable, so they are collected
    // here.
    std::vector<NavMeshAgent*> agents;
    Engine::Current().GetScene().FindScripts(agents);
    for (NavMeshAgent* agent : agents) {
        if (agent->IsActiveAndEnabled()) {
            Register(*agent);
        }
    }
}

NavigationWorld::~NavigationWorld() {
    // Agents can outlive the world; the cleared pointer keeps their OnDisable and destructor from
    // calling into it.
    for (NavMeshAgent* agent : _agents) {
        agent->_world = nullptr;
        agent->_crowdIndex = -1;
    }
}

NavigationWorld* NavigationWorld::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<NavigationWorld>() : nullptr;
}

bool NavigationWorld::Bake(const NavMeshSource& source, const NavMeshSettings& settings) {
    std::string error;
    if (!_mesh.Bake(source, settings, error)) {
        _lastError = error;
        Log::Error("Navigation mesh not baked: {}", error);
        return false;
    }
    // Cleared before ResetCrowd, which may store an error of its own.
    _lastError.clear();
    return ResetCrowd();
}

bool NavigationWorld::BakeFromScene(glm::vec3 boundsMin, glm::vec3 boundsMax, LayerMask obstacleLayers,
                                    const NavMeshSettings& settings) {
    NavMeshSource source;
    source.BoundsMin = boundsMin;
    source.BoundsMax = boundsMax;
    std::vector<BoxCollider*> boxes;
    Engine::Current().GetScene().FindScripts(boxes);
    for (const BoxCollider* box : boxes) {
        const Rigidbody* body = box->AttachedRigidbody();
        // Triggers block nothing, and boxes on non-kinematic bodies can move away after the bake,
        // so neither cuts the ground. Boxes without a body count as fixed.
        if (!box->IsActiveAndEnabled() || box->IsTrigger() || (body && !body->IsKinematic()) ||
            (LayerBit(box->Layer()) & obstacleLayers) == 0) {
            continue;
        }
        const Transform& t = *box->GetTransform();
        // The absolute value handles mirrored objects: size 2 at scale -3 gives a half extent of
        // 3.
        source.Obstacles.push_back(
            {t.TransformPoint(box->Center()), glm::abs(box->Size() * t.LossyScale()) * 0.5f, t.Rotation()});
    }
    return Bake(source, settings);
}

bool NavigationWorld::ResetCrowd() {
    // Old indices must go before the new crowd exists; otherwise Remove, called from Place, would
    // take them for slots in it.
    for (NavMeshAgent* agent : _agents) {
        agent->_crowdIndex = -1;
        agent->_hasDestination = false;
    }
    _crowd.reset();
    int capacity = MIN_CROWD_CAPACITY;
    // Doubles from the minimum until all listed agents fit: 300 agents give 512, while 256 still
    // fit in 256.
    while (static_cast<size_t>(capacity) < _agents.size()) {
        capacity *= 2;
    }
    if (!CreateCrowd(capacity)) {
        _lastError = "navigation crowd could not be created";
        Log::Error("Navigation mesh not baked: {}", _lastError);
        return false;
    }
    for (NavMeshAgent* agent : _agents) {
        Place(*agent, agent->GetTransform()->Position() - glm::vec3(0.0f, agent->_baseOffset, 0.0f));
    }
    return true;
}

bool NavigationWorld::CreateCrowd(int capacity) {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    // Detour derives its placement search box and proximity grid from this radius. An AgentRadius
    // of 0.4 doubles to 0.8, so the floor of 2 applies.
    const float maxRadius = std::max(_mesh.Settings().AgentRadius * 2.0f, 2.0f);
    if (!crowd || !crowd->init(capacity, maxRadius, _mesh.Mesh())) {
        return false;
    }
    // Filter 0 is the one ParamsOf selects; sharing the include flags makes the crowd accept the
    // same polygon flags as the mesh's own queries.
    crowd->getEditableFilter(0)->setIncludeFlags(_mesh.Filter().getIncludeFlags());
    // Medium-quality avoidance: a fraction of the default's cost, still smooth for a crowd.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    // The members change only after setup has succeeded, so a failure leaves the previous crowd
    // and capacity intact.
    _crowd = std::move(crowd);
    _crowdCapacity = capacity;
    return true;
}

bool NavigationWorld::GrowCrowd() {
    // The old crowd stays alive in this local because agent states are read from it below, and it
    // is put back if creation fails.
    std::unique_ptr<dtCrowd, CrowdDeleter> old = std::move(_crowd);
    const int capacity = _crowdCapacity * 2;
    if (!CreateCrowd(capacity)) {
        _crowd = std::move(old);
        Log::Error("Navigation crowd could not grow to {} agents", capacity);
        return false;
    }
    Log::Info("Navigation crowd grows to {} agents", capacity);
    for (NavMeshAgent* agent : _agents) {
        // Includes the agent whose placement caused the growth: Place removed it first, and adds
        // it itself afterwards.
        if (agent->_crowdIndex < 0) {
            continue;
        }
        const dtCrowdAgent& before = *old->getAgent(agent->_crowdIndex);
        const dtCrowdAgentParams params = ParamsOf(*agent);
        const int index = _crowd->addAgent(before.npos, &params);
        agent->_crowdIndex = index;
        if (index < 0) { // cannot happen: the new crowd holds twice the old one
            agent->_hasDestination = false;
            continue;
        }
        dtCrowdAgent& after = *_crowd->getEditableAgent(index);
        // addAgent starts from rest, so velocities are carried over to keep walkers from halting
        // when the crowd grows.
        dtVcopy(after.vel, before.vel);
        dtVcopy(after.dvel, before.dvel);
        dtVcopy(after.nvel, before.nvel);
        // Polygon corridors are not copied; the stored destination is requested again and the new
        // crowd plans the route afresh.
        if (agent->_hasDestination && !RequestTarget(*agent, agent->_destination)) {
            agent->_hasDestination = false;
        }
    }
    return true;
}

size_t NavigationWorld::PlacedAgentCount() const {
    size_t placed = 0;
    for (const NavMeshAgent* agent : _agents) {
        if (agent->_crowdIndex >= 0) {
            ++placed;
        }
    }
    return placed;
}

void NavigationWorld::Register(NavMeshAgent& agent) {
    // The constructor's scan and OnEnable can both reach the same agent; a second entry would move
    // it twice per step.
    if (agent._world == this) {
        return;
    }
    agent._world = this;
    _agents.push_back(&agent);
    if (_crowd) {
        Place(agent, agent.GetTransform()->Position() - glm::vec3(0.0f, agent._baseOffset, 0.0f));
    }
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    Remove(agent);
    std::erase(_agents, &agent);
    agent._world = nullptr;
}

bool NavigationWorld::Place(NavMeshAgent& agent, glm::vec3 position) {
    // Frees the old slot first, so a failed placement leaves the agent off the mesh with its
    // object where it was.
    Remove(agent);
    if (!_crowd) {
        return false;
    }
    const glm::vec3 extents = _mesh.SearchExtents();
    dtPolyRef ref = 0;
    float nearest[3] = {};
    _mesh.Query()->findNearestPoly(&position.x, &extents.x, &_mesh.Filter(), &ref, nearest);
    // The query can succeed without finding a polygon, so the reference is tested rather than the
    // status.
    if (ref == 0) {
        Log::Warning("Agent {} is not close enough to the navigation mesh", agent.Owner()->Name());
        return false;
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    int index = _crowd->addAgent(nearest, &params);
    // A negative index means no free slot. GrowCrowd replaces _crowd, so the retry goes to the new
    // one, with the same parameters.
    if (index < 0 && GrowCrowd()) {
        index = _crowd->addAgent(nearest, &params);
    }
    if (index < 0) {
        Log::Warning("Agent {} not placed: the crowd is full", agent.Owner()->Name());
        return false;
    }
    agent._crowdIndex = index;
    agent._position = {nearest[0], nearest[1], nearest[2]};
    agent._velocity = glm::vec3(0.0f);
    agent.GetTransform()->SetPosition(agent._position + glm::vec3(0.0f, agent._baseOffset, 0.0f));
    return true;
}

void NavigationWorld::Remove(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) {
        _crowd->removeAgent(agent._crowdIndex);
    }
    agent._crowdIndex = -1;
    agent._velocity = glm::vec3(0.0f);
}

// Does nothing for an unplaced agent, since Place reads the current values when it adds one.
void NavigationWorld::Configure(const NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) {
        const dtCrowdAgentParams params = ParamsOf(agent);
        _crowd->updateAgentParameters(agent._crowdIndex, &params);
    }
}

bool NavigationWorld::RequestTarget(NavMeshAgent& agent, glm::vec3 target) {
    if (!_crowd || agent._crowdIndex < 0) {
        return false;
    }
    const glm::vec3 extents = _mesh.SearchExtents();
    dtPolyRef ref = 0;
    float nearest[3] = {};
    _mesh.Query()->findNearestPoly(&target.x, &extents.x, &_mesh.Filter(), &ref, nearest);
    // Both failures return before the agent is touched, so an earlier destination stays in force.
    if (ref == 0 || !_crowd->requestMoveTarget(agent._crowdIndex, ref, nearest)) {
        return false;
    }
    agent._destination = {nearest[0], nearest[1], nearest[2]};
    agent._hasDestination = true;
    // A straight-line estimate until the next Update measures along the corners.
    agent._remainingDistance = Horizontal(agent._position, agent._destination);
    return true;
}

// Leaves _hasDestination to the caller: arrival and ResetPath clear it, while a pause keeps it for
// resuming.
void NavigationWorld::Stop(NavMeshAgent& agent) {
    if (!_crowd || agent._crowdIndex < 0) {
        return;
    }
    _crowd->resetMoveTarget(agent._crowdIndex);
    // Halts on the spot: a stop is not a braking distance past the stopping point.
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
    agent._velocity = glm::vec3(0.0f);
}

void NavigationWorld::Update(float deltaTime) {
    // Without a positive step, positions, velocities and arrival state keep their last values.
    if (!_crowd || deltaTime <= 0.0f) {
        return;
    }
    // The whole crowd advances before objects move, so agents steer from one common state.
    _crowd->update(deltaTime, nullptr);
    for (size_t i = 0; i < _agents.size(); ++i) {
        if (_agents[i]->_crowdIndex >= 0) {
            MoveObject(*_agents[i], deltaTime);
        }
    }
}

void NavigationWorld::MoveObject(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent& crowdAgent = *_crowd->getAgent(agent._crowdIndex);
    agent._position = {crowdAgent.npos[0], crowdAgent.npos[1], crowdAgent.npos[2]};
    agent._velocity = {crowdAgent.vel[0], crowdAgent.vel[1], crowdAgent.vel[2]};
    Transform& transform = *agent.GetTransform();
    const glm::vec3 placed = agent._position + glm::vec3(0.0f, agent._baseOffset, 0.0f);

    // Position and turn are written together: each write marks the agent's whole sub-tree.
    const glm::vec3 heading(agent._velocity.x, 0.0f, agent._velocity.z);
    if (agent._updateRotation && glm::length(heading) > TURN_SPEED_MIN) {
        const glm::quat wanted = Transform::LookRotation(glm::normalize(heading));
        const glm::quat current = transform.Rotation();
        const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(current) * wanted)));
        const float step = agent._angularSpeed * deltaTime;
        // At 720 degrees per second and a 0.02 s step the turn is 14.4 degrees: a 90 degree turn
        // slerps by 0.16. The comparison also catches a zero angle before it could divide.
        transform.SetPositionAndRotation(placed, angle <= step ? wanted : glm::slerp(current, wanted, step / angle));
    } else {
        transform.SetPosition(placed);
    }

    if (!agent._hasDestination) {
        return;
    }
    // Detour found no way to the target, so the destination is dropped here instead of being
    // waited on.
    if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        agent._hasDestination = false;
        Stop(agent);
        return;
    }
    // Walking distance left: along the corridor's corners when its end is in sight.
    float remaining = 0.0f;
    glm::vec3 from = agent._position;
    // No corners leaves only the direct distance to the destination. Otherwise the last corner
    // decides, as the crowd holds just the next few corners of a long path.
    bool endInSight = crowdAgent.ncorners == 0;
    for (int i = 0; i < crowdAgent.ncorners; ++i) {
        const glm::vec3 corner(crowdAgent.cornerVerts[i * 3], crowdAgent.cornerVerts[i * 3 + 1],
                               crowdAgent.cornerVerts[i * 3 + 2]);
        remaining += Horizontal(from, corner);
        from = corner;
        endInSight = (crowdAgent.cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    // From (0, 0) over (3, 0) to an end corner at (3, 4) gives 7. If the last corner is not the
    // end, the straight line from it to the destination is added, so the result can fall short of
    // the real walk.
    if (!endInSight || crowdAgent.ncorners == 0) {
        remaining += Horizontal(from, agent._destination);
    }
    agent._remainingDistance = remaining;
    const bool pathReady = crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID;
    // Until the target is valid, the corners may not belong to the new request, so closeness alone
    // is not arrival. A stopping distance of 0 still arrives within 0.05.
    if (pathReady && endInSight && remaining <= std::max(agent._stoppingDistance, ARRIVE_DISTANCE)) {
        agent._hasDestination = false;
        Stop(agent);
    }
}

} // namespace maskfire
