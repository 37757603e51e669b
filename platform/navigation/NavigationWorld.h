#pragma once

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/RaycastHit.h"

#include <memory>
#include <string>
#include <vector>

class dtCrowd;

namespace maskfire {

class NavMeshAgent;

// The level's navigation mesh and the crowd of agents walking it. Agents are stepped after the
// scripts' Update with the frame's game time, steer around walls and each other, and move
// their objects. Baking a new mesh (a map was loaded) puts every agent back on it.
// The crowd is sized for the agents there are when the mesh is baked (at least
// MIN_CROWD_CAPACITY, rounded up to a power of two) and doubles whenever an agent finds it
// full; agents keep their places, velocities and destinations when it grows.
class NavigationWorld final : public EngineSystem {
public:
    // Enough for every map so far, so growth (a reallocation) stays off the usual path.
    static constexpr int MIN_CROWD_CAPACITY = 256;

    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld* Find();

    bool Bake(const NavMeshSource& source, const NavMeshSettings& settings = {});
    // Bakes from the solid box colliders of the scene on `obstacleLayers` (walls and obstacles
    // of a loaded map) over flat ground spanning the bounds.
    bool BakeFromScene(glm::vec3 boundsMin, glm::vec3 boundsMax, LayerMask obstacleLayers,
                       const NavMeshSettings& settings = {});
    const NavMesh& Mesh() const { return _mesh; }
    const std::string& LastError() const { return _lastError; }

    void Update(float deltaTime) override;

    // Enabled agents, on the mesh or not.
    size_t AgentCount() const { return _agents.size(); }
    // Agents standing on the mesh in the crowd.
    size_t PlacedAgentCount() const;
    // How many agents the crowd holds before it grows (0 without a mesh).
    int CrowdCapacity() const { return _crowd ? _crowdCapacity : 0; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // Puts the agent into the crowd at `position`; false when the point is off the mesh.
    bool Place(NavMeshAgent& agent, glm::vec3 position);
    void Remove(NavMeshAgent& agent);
    void Configure(const NavMeshAgent& agent);
    bool RequestTarget(NavMeshAgent& agent, glm::vec3 target);
    void Stop(NavMeshAgent& agent);
    void MoveObject(NavMeshAgent& agent, float deltaTime);
    bool ResetCrowd();
    // A new empty crowd of `capacity` agents over the mesh; the old one stays on failure.
    bool CreateCrowd(int capacity);
    // Moves every placed agent into a crowd twice the size.
    bool GrowCrowd();

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    NavMesh _mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    int _crowdCapacity = 0;
    std::vector<NavMeshAgent*> _agents;
    std::string _lastError;
};

} // namespace maskfire
