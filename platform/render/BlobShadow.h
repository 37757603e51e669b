#pragma once

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Script.h"

#include <memory>

namespace maskfire {

// A soft dark disc on the ground under a character: cheap, and reads well from above.
// Drawn at the object's x and z on the plane y = GroundHeight.
class BlobShadow : public Script {
public:
    BlobShadow() = default;
    explicit BlobShadow(float radius, float opacity = 0.45f) : Radius(radius), Opacity(opacity) {}
    BlobShadow(const BlobShadow& other)
        : Script(other), Radius(other.Radius), Opacity(other.Opacity), GroundHeight(other.GroundHeight) {}
    ~BlobShadow() override;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    float Radius = 0.6f;
    float Opacity = 0.45f;
    float GroundHeight = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    RegistrySlot _registrySlot;
};

} // namespace maskfire
