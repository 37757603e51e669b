#pragma once

#include "platform/render/Material.h"

#include <vector>

namespace maskfire {

class MeshRenderer;

// A body renderer and the materials it wears when it is not blinking.
struct MaterialsContainer {
    std::vector<Material> Materials;
    MeshRenderer* SkinRenderer = nullptr;
};

} // namespace maskfire
