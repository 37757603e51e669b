/*
 * Holds a mesh with two material arrays: the renderer's own and the one drawn now. Swapping
 * overwrites only the drawn one, so restoring is a copy back from the other. Enabling and
 * disabling move the renderer in and out of RenderRegistry.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Transform.h"

namespace maskfire {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, const Material& material)
    : _mesh(std::move(mesh)), _shared{material}, _current{material} {}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Script(other), _mesh(other._mesh), _shared(other._shared), _current(other._current), _swapped(other._swapped) {}

// The registry holds raw pointers, so the entry must go before the memory does. After OnDisable
// the slot is already empty and this does nothing.
MeshRenderer::~MeshRenderer() {
    RenderRegistry::Remove(*this);
}

// An index past the end gives the last material: with two materials, sub-mesh 5 draws with
// material 1.
const Material& MeshRenderer::GetMaterial(size_t index) const {
    static const Material NONE{};
    return index < _current.size() ? _current[index] : (_current.empty() ? NONE : _current.back());
}

void MeshRenderer::SetSharedMaterials(std::span<const Material> materials) {
    _shared.assign(materials.begin(), materials.end());
    _current.assign(materials.begin(), materials.end());
    _swapped = false;
}

void MeshRenderer::SwapMaterials(std::span<const Material> materials) {
    _current.assign(materials.begin(), materials.end());
    _swapped = true;
}

void MeshRenderer::RestoreMaterials() {
    _current.assign(_shared.begin(), _shared.end());
    _swapped = false;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform* transform = GetTransform();
    if (!_mesh || !transform) {
        return {};
    }
    return _mesh->LocalBounds.Transformed(transform->LocalToWorld());
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Remove(*this);
}

} // namespace maskfire
