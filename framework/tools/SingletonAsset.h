#pragma once

#include "platform/core/Resources.h"
#include "platform/core/TypeName.h"

#include <memory>

namespace maskfire {

// One lazily loaded, shared instance of a configuration asset, found at the resource path
// equal to its type's name.
template <typename T>
class SingletonAsset {
public:
    static T* Instance() {
        if (!Loaded()) {
            Init();
        }
        return Loaded().get();
    }

    static void Init() { Loaded() = Resources::Load<T>(TypeName<T>()); }
    static void Reset() { Loaded().reset(); }

private:
    static std::shared_ptr<T>& Loaded() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

} // namespace maskfire
