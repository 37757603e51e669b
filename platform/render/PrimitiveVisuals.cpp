/*
 * Turns primitive shapes in an object tree into drawable meshes. It walks the shapes, takes a mesh
 * for each from a cache keyed by kind and size, and adds a renderer with a lit material of the
 * shape's colour.
 */
#include "platform/render/PrimitiveVisuals.h"

#include "platform/character/PrimitiveShape.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace maskfire {
namespace {

constexpr int SEGMENTS = 16;
constexpr int RINGS = 8;

using ShapeKey = std::tuple<int32_t, float, float, float>;

std::shared_ptr<const Mesh> MeshFor(const PrimitiveShape& shape) {
    // Entries stay until the program ends, and sizes match only when their floats are exactly
    // equal, so shapes with continuously varying sizes would keep adding meshes.
    static std::map<ShapeKey, std::shared_ptr<const Mesh>> meshes;
    const glm::vec3 size = shape.Size();
    const ShapeKey key{static_cast<int32_t>(shape.Kind()), size.x, size.y, size.z};
    if (const auto found = meshes.find(key); found != meshes.end()) {
        return found->second;
    }
    Mesh mesh;
    switch (shape.Kind()) {
        case ShapeKind::Box: mesh = Primitives::MakeBox(size); break;
        // Size holds full widths, the generators take radii: a size.x of 1 gives radius 0.5.
        case ShapeKind::Sphere: mesh = Primitives::MakeSphere(size.x * 0.5f, SEGMENTS, RINGS); break;
        case ShapeKind::Capsule: mesh = Primitives::MakeCapsule(size.x * 0.5f, size.y, SEGMENTS, RINGS); break;
    }
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    meshes[key] = shared;
    return shared;
}

} // namespace

void AttachPrimitiveVisuals(GameObject& root) {
    std::vector<PrimitiveShape*> shapes;
    root.GetScriptsInChildren(shapes, true);
    for (PrimitiveShape* shape : shapes) {
        GameObject& object = *shape->Owner();
        if (!object.GetScript<MeshRenderer>()) {
            object.AddScript<MeshRenderer>(MeshFor(*shape), Material::Lit(shape->Colour()));
        }
    }
}

} // namespace maskfire
