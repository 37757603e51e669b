/*
 * Builds a walkable polygon mesh from a flat ground rectangle and box obstacles with Recast, then
 * answers nearest-point and path queries on it with Detour. Bake works in local objects and hands
 * the results to _mesh, _query and _settings at the very end; without a query, SamplePosition and
 * CalculatePath return false. Both share one query object and filter, and CalculatePath also
 * overwrites the scratch buffers _polys and _straight, so calls on one NavMesh must not overlap.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace maskfire {
namespace {

// Bake sets this bit on walkable polygons and the query filter requires it, so both sides must use
// the same value.
constexpr unsigned short WALK_FLAG = 1;

// Recast objects freed on every path out of Bake.
template <typename T, void (*Free)(T*)>
struct RecastPtr {
    explicit RecastPtr(T* p) : Ptr(p) {}
    ~RecastPtr() { Free(Ptr); }
    // A copy would free the same object twice.
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T* operator->() const { return Ptr; }
    T& operator*() const { return *Ptr; }
    // Null after a failed allocation; Bake tests it before the first dereference.
    T* Ptr;
};

// Flat arrays in the layout Recast reads: three floats per vertex, three indices and one area per
// triangle. Bake derives its counts from the sizes of Vertices and Areas, so Indices must stay
// three times as long as Areas.
struct Triangles {
    std::vector<float> Vertices;
    std::vector<int> Indices;
    std::vector<unsigned char> Areas;

    int AddVertex(glm::vec3 v) {
        Vertices.insert(Vertices.end(), {v.x, v.y, v.z});
        // Index of the vertex just added: nine floats after the third one give 9 / 3 - 1 = 2.
        return static_cast<int>(Vertices.size() / 3) - 1;
    }
    void AddTriangle(int a, int b, int c, unsigned char area) {
        Indices.insert(Indices.end(), {a, b, c});
        Areas.push_back(area);
    }
};

void AddBox(Triangles& mesh, const NavMeshBox& box) {
    std::array<int, 8> v{};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 gives (1, -1, 1). The corner
        // is scaled before it is rotated, so HalfExtents run along the box's own axes.
        const glm::vec3 corner((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        v[static_cast<size_t>(i)] = mesh.AddVertex(box.Center + box.Rotation * (corner * box.HalfExtents));
    }
    // Faces wound so that Recast sees them from outside; all of them are unwalkable.
    constexpr int FACES[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : FACES) {
        // Each face is split along the diagonal from f[0] to f[2], giving twelve triangles on
        // eight shared vertices.
        mesh.AddTriangle(v[f[0]], v[f[1]], v[f[2]], RC_NULL_AREA);
        mesh.AddTriangle(v[f[0]], v[f[2]], v[f[3]], RC_NULL_AREA);
    }
}

} // namespace

// Sums the segments between corners: (0, 0, 0), (3, 0, 4), (3, 0, 10) gives 5 + 6 = 11. With fewer
// than two corners the result is zero.
float NavMeshPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < Corners.size(); ++i) {
        length += glm::distance(Corners[i - 1], Corners[i]);
    }
    return length;
}

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() : _filter(std::make_unique<dtQueryFilter>()) {
    _filter->setIncludeFlags(WALK_FLAG);
    // Sized once for the longest path, so queries need not grow them; _straight holds three floats
    // per corner.
    _polys.resize(MAX_PATH_POLYS);
    _straight.resize(MAX_PATH_POLYS * 3);
}

NavMesh::~NavMesh() = default;

// Half-sizes of the box in which CalculatePath looks for a polygon near each end. An agent radius
// of 0.5 gives 3 units to each side, so an end point slightly inside an obstacle or the eroded
// border can still find the mesh.
glm::vec3 NavMesh::SearchExtents() const {
    return {_settings.AgentRadius * 4.0f + 1.0f, _settings.AgentHeight, _settings.AgentRadius * 4.0f + 1.0f};
}

bool NavMesh::Bake(const NavMeshSource& source, const NavMeshSettings& settings, std::string& error) {
    const glm::vec3 lo = glm::min(source.BoundsMin, source.BoundsMax);
    const glm::vec3 hi = glm::max(source.BoundsMin, source.BoundsMax);
    // Written as negated comparisons so that NaN is refused too.
    if (!(settings.CellSize > 0.0f) || !(settings.CellHeight > 0.0f) || !(settings.AgentRadius >= 0.0f) ||
        !(settings.AgentHeight > 0.0f)) {
        error = "navigation settings need positive cell and agent sizes";
        return false;
    }
    if (!(hi.x - lo.x > settings.CellSize) || !(hi.z - lo.z > settings.CellSize)) {
        error = fmt::format("navigation bounds are empty: ({}, {}) to ({}, {})", lo.x, lo.z, hi.x, hi.z);
        return false;
    }
    float top = lo.y + settings.AgentHeight * 2.0f;
    for (const NavMeshBox& box : source.Obstacles) {
        // The length of HalfExtents is the radius of a sphere around the box, so its top is
        // covered at any rotation: half extents (3, 0, 4) reserve 5 units above the centre.
        top = std::max(top, box.Center.y + glm::length(box.HalfExtents));
    }
    rcConfig cfg{};
    cfg.cs = settings.CellSize;
    cfg.ch = settings.CellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Sizes become whole cells, rounded against the agent: height and radius go up, climb goes
    // down. With 0.25 cells, a radius of 0.6 becomes 3 cells and a climb of 0.6 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / cfg.cs));
    // Twelve world units expressed in cells, 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const float boundsMin[3] = {lo.x, lo.y - 1.0f, lo.z};
    const float boundsMax[3] = {hi.x, top + 1.0f, hi.z};
    rcVcopy(cfg.bmin, boundsMin);
    rcVcopy(cfg.bmax, boundsMax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied in 64 bits, since the product of two large int sizes could overflow before the
    // comparison. The check comes before the heightfield is allocated.
    if (static_cast<int64_t>(cfg.width) * cfg.height > settings.MaxGridCells) {
        error = fmt::format("navigation grid of {}x{} cells is too large", cfg.width, cfg.height);
        return false;
    }

    Triangles mesh;
    // Voxels round the ground up to the next cell; lowered by one, the mesh lies on the ground.
    const float ground = lo.y - cfg.ch;
    const int a = mesh.AddVertex({lo.x, ground, lo.z});
    const int b = mesh.AddVertex({lo.x, ground, hi.z});
    const int c = mesh.AddVertex({hi.x, ground, hi.z});
    const int d = mesh.AddVertex({hi.x, ground, lo.z});
    mesh.AddTriangle(a, b, c, RC_WALKABLE_AREA);
    mesh.AddTriangle(a, c, d, RC_WALKABLE_AREA);
    for (const NavMeshBox& box : source.Obstacles) {
        AddBox(mesh, box);
    }

    // False turns off Recast's logging and timers.
    rcContext context(false);
    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    const int vertexCount = static_cast<int>(mesh.Vertices.size() / 3);
    const int triangleCount = static_cast<int>(mesh.Areas.size());
    // Each stage reads what the one before it produced, and && stops at the first failure. The
    // pointer tests come first because later operands dereference them.
    const bool built =
        solid.Ptr && compact.Ptr && contours.Ptr && polys.Ptr && detail.Ptr &&
        rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
        rcRasterizeTriangles(&context, mesh.Vertices.data(), vertexCount, mesh.Indices.data(), mesh.Areas.data(),
                             triangleCount, *solid, cfg.walkableClimb) &&
        [&] {
            // The filters return nothing, so the lambda supplies true to keep the chain going.
            // They must run before the compact heightfield is built, which takes over the areas
            // they change. The first one lets agents step onto an unwalkable span that is within
            // climb height of a walkable one below.
            rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);
            return true;
        }() &&
        rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) &&
        rcErodeWalkableArea(&context, cfg.walkableRadius, *compact) && rcBuildDistanceField(&context, *compact) &&
        rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys) &&
        rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    if (!built || polys->npolys == 0) {
        error = built ? "navigation mesh has no walkable area" : "navigation mesh could not be built";
        return false;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Recast leaves the polygon flags for the caller to fill; with none set, the filter would
        // reject the whole mesh.
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? WALK_FLAG : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the cell counts in cfg.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "navigation mesh data could not be created";
        return false;
    }
    std::unique_ptr<dtNavMesh, MeshDeleter> navMesh(dtAllocNavMesh());
    if (!navMesh || dtStatusFailed(navMesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. Until then it
        // belongs to Bake and has to be freed by hand.
        dtFree(data);
        error = "navigation mesh could not be initialised";
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    // The second argument limits the search nodes; a search that runs out of them ends with a
    // partial path.
    if (!query || dtStatusFailed(query->init(navMesh.get(), 4096))) {
        error = "navigation query could not be initialised";
        return false;
    }
    // Nothing is replaced before this point, so a failed Bake keeps the previous mesh usable. The
    // query goes first because the old one points into the old mesh.
    _query = std::move(query);
    _mesh = std::move(navMesh);
    _settings = settings;
    return true;
}

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& onMesh) const {
    if (!_query) {
        return false;
    }
    // The vertical reach is at least the agent's height, so a small maxDistance still finds the
    // ground below a raised point.
    const float extents[3] = {maxDistance, std::max(maxDistance, _settings.AgentHeight), maxDistance};
    dtPolyRef ref = 0;
    float nearest[3] = {};
    if (dtStatusFailed(_query->findNearestPoly(&point.x, extents, _filter.get(), &ref, nearest)) || ref == 0) {
        return false;
    }
    onMesh = {nearest[0], nearest[1], nearest[2]};
    // The search area is a box, so its corners lie beyond maxDistance: with 1, an offset of 0.9 on
    // both x and z is about 1.27 away and is refused. onMesh has been written by then, so it
    // counts only when the result is true.
    return glm::distance(glm::vec2(onMesh.x, onMesh.z), glm::vec2(point.x, point.z)) <= maxDistance;
}

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path) const {
    path.Clear();
    if (!_query) {
        return false;
    }
    const glm::vec3 extents = SearchExtents();
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float startPoint[3] = {};
    float endPoint[3] = {};
    _query->findNearestPoly(&from.x, &extents.x, _filter.get(), &start, startPoint);
    _query->findNearestPoly(&to.x, &extents.x, _filter.get(), &end, endPoint);
    // A failed lookup leaves its reference at zero, so this covers errors as well as ends too far
    // from the mesh.
    if (start == 0 || end == 0) {
        return false;
    }
    int count = 0;
    const dtStatus status =
        _query->findPath(start, end, startPoint, endPoint, _filter.get(), _polys.data(), &count, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    float target[3] = {endPoint[0], endPoint[1], endPoint[2]};
    // An unreachable target is not a failure: findPath returns the polygons leading closest to it,
    // so the last one differs from end.
    const bool partial = _polys[static_cast<size_t>(count) - 1] != end || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (partial) {
        // Ends at the reachable point nearest to the target.
        _query->closestPointOnPoly(_polys[static_cast<size_t>(count) - 1], endPoint, target, nullptr);
    }
    int corners = 0;
    // Pulls the polygon corridor tight into corner points, start and target included.
    _query->findStraightPath(startPoint, target, _polys.data(), count, _straight.data(), nullptr, nullptr, &corners,
                             MAX_PATH_POLYS);
    for (int i = 0; i < corners; ++i) {
        const float* v = &_straight[static_cast<size_t>(i) * 3];
        path.Corners.emplace_back(v[0], v[1], v[2]);
    }
    path.Status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return !path.Corners.empty();
}

size_t NavMesh::PolygonCount() const {
    if (!_mesh) {
        return 0;
    }
    const dtNavMesh& mesh = *_mesh;
    size_t count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Tile slots without a header are empty.
        if (tile && tile->header) {
            count += static_cast<size_t>(tile->header->polyCount);
        }
    }
    return count;
}

} // namespace maskfire
