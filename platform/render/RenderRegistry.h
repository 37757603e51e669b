#pragma once

#include "platform/render/DrawList2D.h"

#include <vector>

namespace maskfire {

class MeshRenderer;
class BlobShadow;
class EffectRenderer;

// What is to be drawn: every enabled renderer on an active object, kept up to date by the
// renderers' OnEnable/OnDisable. Plain lists, no GPU: headless runs keep them too (cheaply)
// and never draw them.
class RenderRegistry {
public:
    static void Add(MeshRenderer& renderer) { AddTo(MeshRenderers(), &renderer); }
    static void Remove(MeshRenderer& renderer) { RemoveFrom(MeshRenderers(), &renderer); }
    static void Add(BlobShadow& shadow) { AddTo(Shadows(), &shadow); }
    static void Remove(BlobShadow& shadow) { RemoveFrom(Shadows(), &shadow); }
    static void Add(EffectRenderer& effect) { AddTo(Effects(), &effect); }
    static void Remove(EffectRenderer& effect) { RemoveFrom(Effects(), &effect); }

    static std::vector<MeshRenderer*>& MeshRenderers();
    static std::vector<BlobShadow*>& Shadows();
    static std::vector<EffectRenderer*>& Effects();

    // The frame's interface quads in screen pixels. The interface fills it; the renderer draws
    // it over the scene and clears it after drawing.
    static DrawList2D& ScreenDrawList();

private:
    template <typename T>
    static void AddTo(std::vector<T*>& list, T* item) {
        for (T* present : list) {
            if (present == item) {
                return;
            }
        }
        list.push_back(item);
    }
    template <typename T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
};

} // namespace maskfire
