#pragma once

#include "platform/navigation/NavMeshPath.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

class dtNavMeshQuery;
class dtQueryFilter;

namespace maskfire {

// A solid box that cuts the walkable ground (a wall, a crate).
struct NavMeshBox {
    glm::vec3 Center{0.0f};
    glm::vec3 HalfExtents{0.5f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What a level's mesh is baked from: flat ground over the bounds' XZ area at the bounds'
// lowest height, and the obstacles standing on it.
struct NavMeshSource {
    glm::vec3 BoundsMin{-10.0f, 0.0f, -10.0f};
    glm::vec3 BoundsMax{10.0f, 0.0f, 10.0f};
    std::vector<NavMeshBox> Obstacles;
};

// The agent the mesh is made for and the grid it is voxelized on.
struct NavMeshSettings {
    float AgentRadius = 0.4f;
    float AgentHeight = 1.8f;
    float AgentMaxClimb = 0.3f;
    float CellSize = 0.15f;
    float CellHeight = 0.1f;
    int MaxGridCells = 4096 * 4096; // refuses bounds too large to bake in one tile
};

// The navigation mesh of one level and its queries (Recast to bake, Detour to search).
class NavMesh {
public:
    static constexpr int MAX_PATH_POLYS = 512;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh; on failure the old mesh is kept and `error` says why.
    bool Bake(const NavMeshSource& source, const NavMeshSettings& settings, std::string& error);
    bool IsBaked() const { return _mesh != nullptr; }
    const NavMeshSettings& Settings() const { return _settings; }

    // The nearest point on the mesh within maxDistance (horizontal search box) of `point`.
    bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& onMesh) const;
    bool CalculatePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path) const;
    size_t PolygonCount() const;

    dtNavMesh* Mesh() const { return _mesh.get(); }
    dtNavMeshQuery* Query() const { return _query.get(); }
    const dtQueryFilter& Filter() const { return *_filter; }
    // Half size of the box searched for the polygon under a point.
    glm::vec3 SearchExtents() const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    NavMeshSettings _settings;
    // Search scratch, kept so that queries allocate nothing.
    mutable std::vector<dtPolyRef> _polys;
    mutable std::vector<float> _straight;
};

} // namespace maskfire
