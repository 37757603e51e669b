#pragma once

#include "framework/tools/PoolEntry.h"
#include "framework/tools/TemplateRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace maskfire {

// Idle copies of scene objects per script type: taken with Pop and given back with
// PushToPool instead of being created and destroyed during play.
class Pool {
public:
    // Creates the pool's root "~Pool" under `root` (top level when none), inactive, so that
    // everything parked under it is inactive too.
    static void Init(Transform* root);
    // Forgets the buckets (a new engine, a test).
    static void Reset();

    template <typename T>
    static void Spawn(int count, const std::function<bool(const T&)>& predicate = nullptr) {
        T* source = TemplateRegistry::LoadTemplate<T>(predicate);
        if (!source) {
            Log::Error("There is no prefab of type {}", TypeName<T>());
            return;
        }
        Spawn<T>(source, count);
    }

    template <typename T>
    static void Spawn(T* source, int count) {
        if (source) {
            Entry<T>(true)->Spawn(*source, count);
        }
    }

    template <typename T>
    static T* Pop(Transform* parent, bool activate = true, const std::function<bool(const T&)>& predicate = nullptr) {
        PoolEntry::Predicate untyped;
        if (predicate) {
            untyped = [&predicate](const BaseBehaviour& item) { return predicate(static_cast<const T&>(item)); };
        }
        return static_cast<T*>(Entry<T>(true)->Pop(parent, activate, untyped));
    }

    // From T's existing bucket, placed under `behaviour`'s parent and activated.
    template <typename T>
    static T* Pop(BaseBehaviour& behaviour) {
        PoolEntry* entry = Entry<T>(false);
        return entry ? static_cast<T*>(entry->Pop(behaviour.transform()->Parent(), true, nullptr)) : nullptr;
    }

    template <typename T>
    static void PushToPool(T* item) {
        Entry<T>(true)->Push(item);
    }

    template <typename T>
    static void PushAllToPoolAndClear(std::vector<T*>& list) {
        for (T* item : list) {
            PushToPool<T>(item);
        }
        list.clear();
    }

    template <typename T>
    static size_t GetPoolCount() {
        const PoolEntry* entry = Entry<T>(false);
        return entry ? entry->Count() : 0;
    }

    static Transform* Root();

private:
    template <typename T>
    static PoolEntry* Entry(bool create) {
        return Find(std::type_index(typeid(T)), create, TypeName<T>());
    }
    static PoolEntry* Find(std::type_index type, bool create, const std::string& typeName);
};

} // namespace maskfire
