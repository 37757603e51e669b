#pragma once

#include "platform/render/EffectBatch.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Script.h"

namespace maskfire {

// Base of the renderers of see-through camera-facing geometry (particles, lines, trails, world
// canvases). Enabled ones on active objects are asked once per drawn frame for their triangles.
class EffectRenderer : public Script {
public:
    EffectRenderer() = default;
    EffectRenderer(const EffectRenderer& other) : Script(other) {}
    ~EffectRenderer() override;

    virtual void AppendGeometry(const RenderView& view, EffectBatch& batch) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    RegistrySlot _registrySlot;
};

} // namespace maskfire
