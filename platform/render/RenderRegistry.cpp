#include "platform/render/RenderRegistry.h"

namespace maskfire {

std::vector<MeshRenderer*>& RenderRegistry::MeshRenderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}

std::vector<BlobShadow*>& RenderRegistry::Shadows() {
    static std::vector<BlobShadow*> list;
    return list;
}

std::vector<EffectRenderer*>& RenderRegistry::Effects() {
    static std::vector<EffectRenderer*> list;
    return list;
}

DrawList2D& RenderRegistry::ScreenDrawList() {
    static DrawList2D list;
    return list;
}

} // namespace maskfire
