/*
 * Keeps one process-wide list of buckets, one per exact script type, under a shared inactive
 * object. Init has to run before the first bucket is made, because a bucket takes its parent from
 * Root once, in its constructor.
 */
#include "framework/tools/Pool.h"

#include "platform/core/Engine.h"

namespace maskfire {
namespace {

struct PoolState {
    Ref<GameObject> Parent;
    // Held by pointer so that an entry returned by Find keeps its address when the list grows.
    std::vector<std::unique_ptr<PoolEntry>> Entries;
};

PoolState& State() {
    static PoolState state;
    return state;
}

} // namespace

void Pool::Init(Transform* root) {
    GameObject& object = Engine::Current().GetScene().CreateObject("~Pool", root);
    object.SetActive(false);
    State().Parent = &object;
}

void Pool::Reset() {
    State().Entries.clear();
    State().Parent.Reset();
}

Transform* Pool::Root() {
    GameObject* parent = State().Parent.Get();
    return parent ? &parent->GetTransform() : nullptr;
}

PoolEntry* Pool::Find(std::type_index type, bool create, const std::string& typeName) {
    for (const auto& entry : State().Entries) {
        if (entry->Type() == type) {
            return entry.get();
        }
    }
    if (!create) {
        return nullptr;
    }
    State().Entries.push_back(std::make_unique<PoolEntry>(Root(), type, typeName));
    return State().Entries.back().get();
}

} // namespace maskfire
