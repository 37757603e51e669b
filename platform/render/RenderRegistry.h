#pragma once

#include "platform/render/DrawList2D.h"

#include <cstddef>
#include <vector>

namespace maskfire {

class MeshRenderer;
class BlobShadow;
class EffectRenderer;

// A renderer's place in its registry list, so that enabling and disabling one (pooled shots
// all through a fight, among thousands of renderers) costs no search. A copy starts unlisted.
class RegistrySlot {
public:
    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }

private:
    friend class RenderRegistry;
    std::ptrdiff_t _index = -1;
};

// What is to be drawn: every enabled renderer on an active object, kept up to date by the
// renderers' OnEnable/OnDisable, in the order they were enabled. Plain lists, no GPU: headless
// runs keep them too (cheaply) and never draw them. A renderer that leaves leaves a hole that
// the next read of its list closes, keeping the order of the rest.
class RenderRegistry {
public:
    static void Add(MeshRenderer& renderer);
    static void Remove(MeshRenderer& renderer);
    static void Add(BlobShadow& shadow);
    static void Remove(BlobShadow& shadow);
    static void Add(EffectRenderer& effect);
    static void Remove(EffectRenderer& effect);

    static const std::vector<MeshRenderer*>& MeshRenderers();
    static const std::vector<BlobShadow*>& Shadows();
    static const std::vector<EffectRenderer*>& Effects();

    // The frame's interface quads in screen pixels. The interface fills it; the renderer draws
    // it over the scene and clears it after drawing.
    static DrawList2D& ScreenDrawList();

private:
    template <typename T>
    struct List {
        std::vector<T*> Items;
        size_t Holes = 0;
    };

    template <typename T>
    static void AddTo(List<T>& list, T& item, RegistrySlot& slot) {
        if (slot._index >= 0) {
            return;
        }
        slot._index = static_cast<std::ptrdiff_t>(list.Items.size());
        list.Items.push_back(&item);
    }
    template <typename T>
    static void RemoveFrom(List<T>& list, RegistrySlot& slot) {
        if (slot._index < 0) {
            return;
        }
        list.Items[static_cast<size_t>(slot._index)] = nullptr;
        slot._index = -1;
        ++list.Holes;
    }
    template <typename T>
    static const std::vector<T*>& Compact(List<T>& list) {
        if (list.Holes == 0) {
            return list.Items;
        }
        size_t kept = 0;
        for (T* item : list.Items) {
            if (item) {
                SlotOf(*item)._index = static_cast<std::ptrdiff_t>(kept);
                list.Items[kept++] = item;
            }
        }
        list.Items.resize(kept);
        list.Holes = 0;
        return list.Items;
    }

    static RegistrySlot& SlotOf(MeshRenderer& renderer);
    static RegistrySlot& SlotOf(BlobShadow& shadow);
    static RegistrySlot& SlotOf(EffectRenderer& effect);
    static List<MeshRenderer>& MeshList();
    static List<BlobShadow>& ShadowList();
    static List<EffectRenderer>& EffectList();
};

} // namespace maskfire
