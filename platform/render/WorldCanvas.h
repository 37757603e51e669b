#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/render/EffectRenderer.h"

#include <memory>

namespace maskfire {

// An interface surface placed in the world (health bars over units). Widgets draw into List()
// in canvas units with the object's position at (0, 0); UnitSize world metres per unit.
// The list is kept between frames: whoever fills it clears and refills it when it changes.
// Facing the camera keeps bars readable from the top-down view.
class WorldCanvas : public EffectRenderer {
public:
    WorldCanvas() = default;
    WorldCanvas(const WorldCanvas& other)
        : EffectRenderer(other),
          UnitSize(other.UnitSize),
          FaceCamera(other.FaceCamera),
          DepthTest(other.DepthTest),
          _list(other._list) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    DrawList2D& List() { return _list; }
    const DrawList2D& List() const { return _list; }

    float UnitSize = 0.01f;
    bool FaceCamera = true; // false: lies in the object's own X/Y plane
    bool DepthTest = false; // false: drawn over the scene, like a screen overlay

    void AppendGeometry(const RenderView& view, EffectBatch& batch) const override;

private:
    DrawList2D _list;
};

} // namespace maskfire
