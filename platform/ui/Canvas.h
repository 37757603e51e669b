#pragma once

#include "platform/scene/Script.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldToScreen.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace maskfire {

enum class CanvasRenderMode : int32_t { ScreenSpaceOverlay = 0, WorldSpace = 1 };

// The root of an interface tree. Screen-space canvases are laid out at the reference resolution
// and scaled to the screen, blending width and height matching in log space (Match 0 = match the
// width, 1 = the height). On a world-space canvas each direct child is placed at the screen
// projection of its Transform's world position, at the same scale, facing the screen.
// Canvases draw in SortOrder (then scene order); a later canvas draws on top and is hit first.
class Canvas : public Script {
public:
    static constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

    Canvas() = default;
    Canvas(const Canvas&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int SortOrder = 0;
    glm::vec2 ReferenceResolution = REFERENCE_RESOLUTION;
    float Match = 0.5f;

    float ScaleFactor() const;
    // Size of the canvas in reference units (the screen divided by the scale factor).
    glm::vec2 CanvasSize() const;
    RectGeometry RootGeometry() const;

    // The camera of a world-space canvas; none falls back to the default camera, and without
    // one to the main camera.
    void SetCamera(const IWorldToScreen* camera) { _camera = camera; }
    const IWorldToScreen* Camera() const;
    static void SetDefaultCamera(const IWorldToScreen* camera) { _defaultCamera = camera; }

    // A canvas with no canvas above it roots a tree; nested canvases are plain rectangles.
    bool IsRoot() const;

    // Enabled canvases in order of enabling; the interface system sorts them by SortOrder.
    static const std::vector<Canvas*>& Enabled() { return _enabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const IWorldToScreen* _camera = nullptr;
    static const IWorldToScreen* _defaultCamera;
    static std::vector<Canvas*> _enabled;
};

} // namespace maskfire
