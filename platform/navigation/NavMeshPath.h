#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace maskfire {

enum class NavMeshPathStatus : int32_t { Complete = 0, Partial = 1, Invalid = 2 };

// A path over the navigation mesh: the corners to walk through, start and end included.
// Partial paths end at the reachable point nearest to the target. Reused paths keep their
// storage, so recalculating one each frame allocates nothing.
struct NavMeshPath {
    std::vector<glm::vec3> Corners;
    NavMeshPathStatus Status = NavMeshPathStatus::Invalid;

    void Clear() {
        Corners.clear();
        Status = NavMeshPathStatus::Invalid;
    }
    float Length() const;
};

} // namespace maskfire
