/*
 * Builds meshes from code: quads, discs and surfaces of revolution are appended to a Mesh, then
 * its bounds are computed. The primitives come either as a fresh Mesh from the Make functions or
 * as one shared unit-sized instance. MeshMerger bakes many placed pieces into a single mesh with
 * one index range per material slot. Each helper offsets its indices by the vertices already
 * present, which is what allows several shapes to be appended to one mesh.
 */
#include "platform/render/Mesh.h"

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace maskfire {

// Gives the smallest axis-aligned box around the transformed box without visiting its eight
// corners. The matrix must be affine, since the resulting w is dropped.
Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    const glm::vec3 center = glm::vec3(matrix * glm::vec4(Center(), 1.0f));
    const glm::vec3 extents = Extents();
    glm::vec3 worldExtents{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column = glm::vec3(matrix[axis]);
        // Each local axis adds its reach along the world axes; abs stops opposite signs from
        // cancelling. A box with extents (2, 1, 1) turned 90 degrees about Z gets (1, 2, 1).
        worldExtents += glm::abs(column) * extents[axis];
    }
    return {center - worldExtents, center + worldExtents};
}

// Call after changing vertex positions. It leaves Version alone, and GpuCache uploads an edited
// mesh again only when that differs.
void Mesh::RecalculateBounds() {
    // Without this an empty mesh would keep the inverted start values as its bounds.
    if (Vertices.empty()) {
        LocalBounds = {};
        return;
    }
    glm::vec3 low{std::numeric_limits<float>::max()};
    // lowest() is the most negative float; min() would be the smallest positive one and fail for
    // negative coordinates.
    glm::vec3 high{std::numeric_limits<float>::lowest()};
    for (const MeshVertex& vertex : Vertices) {
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    LocalBounds = {low, high};
}

// A mesh without submeshes counts as one range for any index, so a box with 36 indices gives {0,
// 36}. With submeshes, an index past the end gives a default SubMesh instead of reading out of
// bounds.
SubMesh Mesh::GetSubMesh(size_t index) const {
    if (SubMeshes.empty()) {
        return {0, static_cast<uint32_t>(Indices.size())};
    }
    return index < SubMeshes.size() ? SubMeshes[index] : SubMesh{};
}

namespace {

void AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Clockwise seen from the side the normal points to (left-handed world).
    const auto base = static_cast<uint32_t>(mesh.Vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh.Vertices.push_back({p, normal, glm::vec4(1.0f)});
    }
    // Triangles a b c and a c d. Corners are not shared between quads, so each face keeps its own
    // flat normal: a box takes 24 vertices and 36 indices.
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh.Indices.push_back(base + i);
    }
}

// Rings of a surface of revolution around Y; `profile(t)` gives (radius, y, normal radial, normal y).
template <typename Profile>
void AddRevolved(Mesh& mesh, int segments, int rings, Profile profile) {
    // `segments` and `rings` must be at least 1, as both are divisors below.
    const auto base = static_cast<uint32_t>(mesh.Vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        const glm::vec4 p = profile(static_cast<float>(ring) / static_cast<float>(rings));
        // The last vertex of a ring repeats the first position, so a ring holds segments + 1
        // vertices and the faces need no wrap-around.
        for (int segment = 0; segment <= segments; ++segment) {
            const float angle = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
            const float s = std::sin(angle);
            const float c = std::cos(angle);
            const glm::vec3 position{p.x * s, p.y, p.x * c};
            // The tiny upward nudge keeps normalize from dividing by zero when a profile gives a
            // zero normal.
            const glm::vec3 normal = glm::normalize(glm::vec3(p.z * s, p.w, p.z * c) + glm::vec3(0.0f, 1e-6f, 0.0f));
            mesh.Vertices.push_back({position, normal, glm::vec4(1.0f)});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            // a lies on the lower ring and b directly above it. With 24 segments the stride is 25,
            // so ring 2, segment 3 gives a = base + 53 and b = base + 78.
            const uint32_t a = base + static_cast<uint32_t>(ring) * stride + static_cast<uint32_t>(segment);
            const uint32_t b = a + stride;
            // Rings run bottom to top; this winding faces outwards.
            for (const uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) {
                mesh.Indices.push_back(i);
            }
        }
    }
}

// A triangle fan around a centre vertex. It has its own rim vertices because their normals point
// along Y, unlike those of an adjoining side wall.
void AddDisc(Mesh& mesh, float radius, float y, bool up, int segments) {
    const auto center = static_cast<uint32_t>(mesh.Vertices.size());
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    mesh.Vertices.push_back({{0.0f, y, 0.0f}, normal, glm::vec4(1.0f)});
    for (int segment = 0; segment <= segments; ++segment) {
        const float angle = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
        mesh.Vertices.push_back({{radius * std::sin(angle), y, radius * std::cos(angle)}, normal, glm::vec4(1.0f)});
    }
    for (int segment = 0; segment < segments; ++segment) {
        const uint32_t a = center + 1 + static_cast<uint32_t>(segment);
        // The order is swapped for a downward disc so that its front also faces the way its normal
        // points.
        if (up) {
            mesh.Indices.insert(mesh.Indices.end(), {center, a, a + 1});
        } else {
            mesh.Indices.insert(mesh.Indices.end(), {center, a + 1, a});
        }
    }
}

// Moves the built mesh into shared ownership; the return type makes it read-only for all who hold
// it.
template <typename Make>
std::shared_ptr<const Mesh> Shared(Make make) {
    auto mesh = std::make_shared<Mesh>(make());
    return mesh;
}

} // namespace

Mesh Primitives::MakeBox(glm::vec3 size) {
    Mesh mesh;
    const glm::vec3 h = size * 0.5f;
    // +X, -X, +Y, -Y, +Z, -Z; corners counter-clockwise seen from outside.
    AddQuad(mesh, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    AddQuad(mesh, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
    AddQuad(mesh, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(mesh, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    AddQuad(mesh, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
    AddQuad(mesh, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Primitives::MakeSphere(float radius, int segments, int rings) {
    Mesh mesh;
    AddRevolved(mesh, segments, rings, [radius](float t) {
        // Runs from pi at t = 0 to 0 at t = 1, because AddRevolved's winding faces outwards only
        // when rings climb.
        const float polar = glm::pi<float>() * (1.0f - t); // bottom to top
        const float r = std::sin(polar);
        const float y = std::cos(polar);
        // On a unit sphere the position is also the normal, so r and y serve both.
        return glm::vec4(radius * r, radius * y, r, y);
    });
    mesh.RecalculateBounds();
    return mesh;
}

// `height` is measured tip to tip, caps included.
Mesh Primitives::MakeCapsule(float radius, float height, int segments, int rings) {
    Mesh mesh;
    // Half of the straight part. Radius 0.5 and height 2 give 0.5, putting the tips at y = -1 and
    // 1; a height below twice the radius gives 0, and so a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int capRings = std::max(2, rings / 2);
    // Both caps have their own equator ring, and the band between these two forms the straight
    // side. With 6 cap rings, rings 0 to 6 make the lower cap and 7 to 13 the upper.
    const int total = capRings * 2 + 1;
    AddRevolved(mesh, segments, total, [=](float t) {
        // Recovers the ring number from t; rounding matters because the float product may fall
        // just below a whole number.
        const int ring = static_cast<int>(std::lround(t * static_cast<float>(total)));
        float polar = 0.0f;
        float offset = 0.0f;
        if (ring <= capRings) {
            polar = glm::pi<float>() - glm::half_pi<float>() * static_cast<float>(ring) / static_cast<float>(capRings);
            offset = -half;
        } else {
            polar =
                glm::half_pi<float>() * (1.0f - static_cast<float>(ring - capRings - 1) / static_cast<float>(capRings));
            offset = half;
        }
        const float r = std::sin(polar);
        const float y = std::cos(polar);
        return glm::vec4(radius * r, radius * y + offset, r, y);
    });
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Primitives::MakeCylinder(float radius, float height, int segments) {
    Mesh mesh;
    const float half = height * 0.5f;
    // Two rings are enough for a straight wall, and the purely radial normals keep its edge with
    // the discs sharp.
    AddRevolved(mesh, segments, 1, [=](float t) { return glm::vec4(radius, -half + height * t, 1.0f, 0.0f); });
    AddDisc(mesh, radius, half, true, segments);
    AddDisc(mesh, radius, -half, false, segments);
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Primitives::MakePlane(glm::vec2 size) {
    Mesh mesh;
    const glm::vec2 h = size * 0.5f;
    AddQuad(mesh, {-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {0, 1, 0});
    mesh.RecalculateBounds();
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Box() {
    // Built on the first call and then shared, so all users of the box hold the same mesh and a
    // GpuCache needs only one copy of it.
    static const auto mesh = Shared([] { return MakeBox(glm::vec3(1.0f)); });
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Sphere() {
    static const auto mesh = Shared([] { return MakeSphere(0.5f, 24, 16); });
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Capsule() {
    static const auto mesh = Shared([] { return MakeCapsule(0.5f, 2.0f, 24, 12); });
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Cylinder() {
    static const auto mesh = Shared([] { return MakeCylinder(0.5f, 1.0f, 24); });
    return mesh;
}

std::shared_ptr<const Mesh> Primitives::Plane() {
    static const auto mesh = Shared([] { return MakePlane(glm::vec2(1.0f)); });
    return mesh;
}

// At least one slot, so that size() - 1 in Add cannot wrap around and there is a slot to fall back
// on.
MeshMerger::MeshMerger(size_t materialSlots) : _slots(std::max<size_t>(1, materialSlots)) {}

// Takes all of the piece's indices into one slot, ignoring its submeshes. The matrix must be
// invertible for the normals to come out finite.
void MeshMerger::Add(const Mesh& piece, const glm::mat4& matrix, size_t slot, glm::vec4 color) {
    // Slots past the end go into the last one: with 2 slots, slot 5 becomes 1.
    Slot& target = _slots[std::min(slot, _slots.size() - 1)];
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching X by 2
    // turns (1, 1, 0) into the direction (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    const auto base = static_cast<uint32_t>(target.Vertices.size());
    for (const MeshVertex& vertex : piece.Vertices) {
        target.Vertices.push_back({glm::vec3(matrix * glm::vec4(vertex.Position, 1.0f)),
                                   glm::normalize(normalMatrix * vertex.Normal), vertex.Color * color});
    }
    for (const uint32_t index : piece.Indices) {
        target.Indices.push_back(base + index);
    }
    ++_pieces;
}

Mesh MeshMerger::Build() const {
    Mesh mesh;
    for (const Slot& slot : _slots) {
        const auto base = static_cast<uint32_t>(mesh.Vertices.size());
        const auto first = static_cast<uint32_t>(mesh.Indices.size());
        mesh.Vertices.insert(mesh.Vertices.end(), slot.Vertices.begin(), slot.Vertices.end());
        for (const uint32_t index : slot.Indices) {
            // Slot indices count from the slot's own first vertex, so they shift again here: after
            // a slot with 24 vertices, index 0 of the next becomes 24.
            mesh.Indices.push_back(base + index);
        }
        // An empty slot still gets a range with count 0, which keeps submesh numbers equal to slot
        // numbers.
        mesh.SubMeshes.push_back({first, static_cast<uint32_t>(slot.Indices.size())});
    }
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace maskfire
