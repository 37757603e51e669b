/*
 * Keeps the shadow listed in RenderRegistry while it is enabled, and removes it on disable or
 * destruction.
 */
#include "platform/render/BlobShadow.h"

#include "platform/render/RenderRegistry.h"

namespace maskfire {

BlobShadow::~BlobShadow() {
    RenderRegistry::Remove(*this);
}

void BlobShadow::OnEnable() {
    RenderRegistry::Add(*this);
}

void BlobShadow::OnDisable() {
    RenderRegistry::Remove(*this);
}

} // namespace maskfire
