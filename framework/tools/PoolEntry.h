#pragma once

#include "framework/model/BaseBehaviour.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace maskfire {

// The bucket of idle copies of one script type; the end of the list is the most recently
// returned copy.
class PoolEntry {
public:
    using Predicate = std::function<bool(const BaseBehaviour&)>;

    PoolEntry(Transform* poolRoot, std::type_index type, const std::string& typeName);

    std::type_index Type() const { return _type; }
    BaseBehaviour* Source() const { return _source.Get(); }
    size_t Count() const { return _items.size(); }

    // Pre-fills with `count` inactive copies of `source`, which also becomes the bucket's source.
    void Spawn(BaseBehaviour& source, int count);
    BaseBehaviour* Pop(Transform* parent, bool activate, const Predicate& predicate);
    void Push(BaseBehaviour* item);

private:
    BaseBehaviour* CopyNew(Transform* parent, bool activate, const Predicate& predicate) const;

    std::type_index _type;
    Ref<BaseBehaviour> _source;
    std::vector<BaseBehaviour*> _items;
    Transform* _parent;
};

} // namespace maskfire
