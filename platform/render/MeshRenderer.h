#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Script.h"

#include <memory>
#include <span>
#include <vector>

namespace maskfire {

// Draws a mesh at its object's placement, one material per sub-mesh. The material array can be
// swapped as a whole (a unit blinking white when hit) and restored to the one it was given.
// Only renderers on active objects are drawn: enabling registers it with the scene's drawing.
class MeshRenderer : public Script {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, const Material& material);
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The materials as drawn now.
    std::span<const Material> Materials() const { return _current; }
    const Material& GetMaterial(size_t index = 0) const;
    // Sets the renderer's own array: what RestoreMaterials goes back to.
    void SetSharedMaterials(std::span<const Material> materials);
    void SetSharedMaterial(const Material& material) { SetSharedMaterials(std::span(&material, 1)); }
    // Replaces the drawn array as a whole; the own array is kept for RestoreMaterials.
    void SwapMaterials(std::span<const Material> materials);
    void RestoreMaterials();
    bool MaterialsSwapped() const { return _swapped; }

    Bounds WorldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<Material> _shared{Material{}};
    std::vector<Material> _current{Material{}}; // capacity kept: swapping allocates nothing
    bool _swapped = false;
    friend class RenderRegistry;
    RegistrySlot _registrySlot;
};

} // namespace maskfire
