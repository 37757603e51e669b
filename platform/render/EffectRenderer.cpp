/*
 * Lists the renderer in RenderRegistry from enable until disable, with the destructor removing it
 * as well.
 */
#include "platform/render/EffectRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace maskfire {

EffectRenderer::~EffectRenderer() {
    RenderRegistry::Remove(*this);
}

void EffectRenderer::OnEnable() {
    RenderRegistry::Add(*this);
}

void EffectRenderer::OnDisable() {
    RenderRegistry::Remove(*this);
}

} // namespace maskfire
