#pragma once

namespace maskfire {

// A pooled script that resets itself when it is given back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnPushedBackToPool() = 0;
};

} // namespace maskfire
