#pragma once

#include "platform/ui/WorldToScreen.h"

namespace maskfire {

// World-to-screen through the main camera; the default for world-space canvases.
class MainCameraProjection : public IWorldToScreen {
public:
    static const MainCameraProjection& Instance();
    bool WorldToScreen(glm::vec3 world, glm::vec2& screen) const override;
};

} // namespace maskfire
