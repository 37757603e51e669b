/*
 * Stores idle copies of one script type under a bucket object and hands them out again. Push parks
 * a copy and Spawn makes parked ones in advance; Pop takes a parked copy, or has CopyNew make one
 * when none fits. A copy is listed in _items only while it is idle, which is what lets Push
 * recognise one given back twice.
 */
#include "framework/tools/PoolEntry.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/IPoolable.h"
#include "framework/tools/TemplateRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace maskfire {

PoolEntry::PoolEntry(Transform* poolRoot, std::type_index type, const std::string& typeName) : _type(type) {
    GameObject& bucket = Engine::Current().GetScene().CreateObject(typeName);
    bucket.GetTransform().SetParent(poolRoot, false);
    _parent = &bucket.GetTransform();
}

void PoolEntry::Spawn(BaseBehaviour& source, int count) {
    // Remembered even when count is 0; a Pop without a predicate that finds the bucket empty
    // copies this source before asking the registry.
    _source = &source;
    for (int i = 0; i < count; ++i) {
        BaseBehaviour* copy = EngineExtensionMethods::Copy(&source, _parent, {}, true);
        if (!copy) {
            return;
        }
        copy->Owner()->SetActive(false);
        _items.push_back(copy);
    }
}

BaseBehaviour* PoolEntry::Pop(Transform* parent, bool activate, const Predicate& predicate) {
    if (!_items.empty()) {
        // The size itself is no valid index, so it marks "nothing matched" until the search finds
        // one.
        size_t chosen = _items.size();
        if (!predicate) {
            chosen = _items.size() - 1;
        } else {
            // The test comes before the decrement: three items are visited as 2, 1, 0, and the
            // unsigned index is never used after wrapping.
            for (size_t i = _items.size(); i-- > 0;) {
                if (predicate(*_items[i])) {
                    chosen = i;
                    break;
                }
            }
        }
        if (chosen < _items.size()) {
            BaseBehaviour* item = _items[chosen];
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(chosen));
            Transform& transform = *item->transform();
            transform.SetParent(parent, false);
            // Clears the offset and scale left from earlier use; activation follows, so the object
            // is already in place when it becomes active.
            transform.SetLocalPosition(glm::vec3(0.0f));
            transform.SetLocalScale(glm::vec3(1.0f));
            if (activate) {
                item->Owner()->SetActive(true);
            }
            return item;
        }
    }
    return CopyNew(parent, activate, predicate);
}

BaseBehaviour* PoolEntry::CopyNew(Transform* parent, bool activate, const Predicate& predicate) const {
    // A new copy joins the bucket only when it is first given back.
    if (predicate) {
        // With a predicate, the registry's templates are searched in their listed order and
        // _source is not consulted; no match gives null.
        for (BaseBehaviour* source : TemplateRegistry::LoadAll(_type)) {
            if (predicate(*source)) {
                return EngineExtensionMethods::Copy(source, parent, {}, activate);
            }
        }
        return nullptr;
    }
    if (BaseBehaviour* source = _source.Get()) {
        return EngineExtensionMethods::Copy(source, parent, {}, true);
    }
    BaseBehaviour* source = TemplateRegistry::LoadTemplateOf(_type);
    return source ? EngineExtensionMethods::Copy(source, parent, {}, activate) : nullptr;
}

void PoolEntry::Push(BaseBehaviour* item) {
    if (!item) {
        Log::Error("Trying to push null obj");
        return;
    }
    // Given back twice, it would be handed to two owners later.
    if (std::find(_items.begin(), _items.end(), item) != _items.end()) {
        Log::Error("Trying to push obj that is already in pool: {}", item->Owner()->Name());
        return;
    }
    // The script is told while it still has its old parent, before it is parked and deactivated.
    if (auto* poolable = dynamic_cast<IPoolable*>(item)) {
        poolable->OnPushedBackToPool();
    }
    item->transform()->SetParent(_parent, false);
    item->Owner()->SetActive(false);
    _items.push_back(item);
}

} // namespace maskfire
