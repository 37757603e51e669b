#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

struct MeshVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    glm::vec4 Color{1.0f}; // multiplied with the material colour; merged level geometry tints walls
};

// A range of indices drawn with one material of the renderer's array.
struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Extents() const { return (Max - Min) * 0.5f; }
    // The axis-aligned box around this one placed by `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const;
};

// Triangle geometry in main memory. The renderer uploads it on first use and again when
// `Version` changes; headless runs never touch the GPU.
struct Mesh {
    std::vector<MeshVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<SubMesh> SubMeshes; // empty: one sub-mesh covering every index
    Bounds LocalBounds;
    uint32_t Version = 0;

    void RecalculateBounds();
    size_t SubMeshCount() const { return SubMeshes.empty() ? 1 : SubMeshes.size(); }
    SubMesh GetSubMesh(size_t index) const;
};

// Primitive meshes generated in code, centred on the origin, in unit sizes: a box of side 1,
// a sphere and a cylinder of diameter 1, a capsule of diameter 1 and height 2 (the character
// body), a plane of side 1 facing up. Shared instances: every renderer can point at one.
class Primitives {
public:
    static std::shared_ptr<const Mesh> Box();
    static std::shared_ptr<const Mesh> Sphere();
    static std::shared_ptr<const Mesh> Capsule();
    static std::shared_ptr<const Mesh> Cylinder();
    static std::shared_ptr<const Mesh> Plane();

    static Mesh MakeBox(glm::vec3 size);
    static Mesh MakeSphere(float radius, int segments, int rings);
    static Mesh MakeCapsule(float radius, float height, int segments, int rings);
    static Mesh MakeCylinder(float radius, float height, int segments);
    static Mesh MakePlane(glm::vec2 size);
};

// Merges many placed pieces into one mesh with one sub-mesh per material slot, so a whole
// level's walls and floors draw in a handful of calls.
class MeshMerger {
public:
    explicit MeshMerger(size_t materialSlots = 1);
    // Appends `piece` placed by `matrix`, tinted by `color`, into sub-mesh `slot`.
    void Add(const Mesh& piece, const glm::mat4& matrix, size_t slot = 0, glm::vec4 color = glm::vec4(1.0f));
    Mesh Build() const;
    size_t PieceCount() const { return _pieces; }

private:
    struct Slot {
        std::vector<MeshVertex> Vertices;
        std::vector<uint32_t> Indices;
    };
    std::vector<Slot> _slots;
    size_t _pieces = 0;
};

} // namespace maskfire
