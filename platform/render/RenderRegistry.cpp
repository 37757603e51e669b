/*
 * Keeps one list each of mesh renderers, blob shadows and effects, plus the screen's draw list,
 * all as function-local statics. Add and Remove pair an object's list with the slot stored inside
 * it, and the readers close holes before handing the list out.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace maskfire {

// Defined here because the header only forward declares the three classes, and reaching the member
// needs their full definitions.
RegistrySlot& RenderRegistry::SlotOf(MeshRenderer& renderer) {
    return renderer._registrySlot;
}

RegistrySlot& RenderRegistry::SlotOf(BlobShadow& shadow) {
    return shadow._registrySlot;
}

RegistrySlot& RenderRegistry::SlotOf(EffectRenderer& effect) {
    return effect._registrySlot;
}

RenderRegistry::List<MeshRenderer>& RenderRegistry::MeshList() {
    static List<MeshRenderer> list;
    return list;
}

RenderRegistry::List<BlobShadow>& RenderRegistry::ShadowList() {
    static List<BlobShadow> list;
    return list;
}

RenderRegistry::List<EffectRenderer>& RenderRegistry::EffectList() {
    static List<EffectRenderer> list;
    return list;
}

void RenderRegistry::Add(MeshRenderer& renderer) {
    AddTo(MeshList(), renderer, SlotOf(renderer));
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
    RemoveFrom(MeshList(), SlotOf(renderer));
}

void RenderRegistry::Add(BlobShadow& shadow) {
    AddTo(ShadowList(), shadow, SlotOf(shadow));
}

void RenderRegistry::Remove(BlobShadow& shadow) {
    RemoveFrom(ShadowList(), SlotOf(shadow));
}

void RenderRegistry::Add(EffectRenderer& effect) {
    AddTo(EffectList(), effect, SlotOf(effect));
}

void RenderRegistry::Remove(EffectRenderer& effect) {
    RemoveFrom(EffectList(), SlotOf(effect));
}

// The reference is to the live list. Enabling a renderer while looping over it can reallocate the
// items, and disabling one puts a null in the loop's path.
const std::vector<MeshRenderer*>& RenderRegistry::MeshRenderers() {
    return Compact(MeshList());
}

const std::vector<BlobShadow*>& RenderRegistry::Shadows() {
    return Compact(ShadowList());
}

const std::vector<EffectRenderer*>& RenderRegistry::Effects() {
    return Compact(EffectList());
}

DrawList2D& RenderRegistry::ScreenDrawList() {
    static DrawList2D list;
    return list;
}

} // namespace maskfire
