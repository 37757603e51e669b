#pragma once

#include <memory>

namespace maskfire {

// Base of scene objects and scripts. Each carries a liveness token so that a `Ref` held
// elsewhere can tell that its target has been destroyed instead of dangling.
class Object {
public:
    Object() : _alive(std::make_shared<bool>(true)) {}
    // A copy is a new object with its own token.
    Object(const Object&) : _alive(std::make_shared<bool>(true)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *_alive = false; }

    const std::shared_ptr<bool>& AliveToken() const { return _alive; }

private:
    std::shared_ptr<bool> _alive;
};

// A weak reference to a scene object or script: yields none once the target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : _target(target), _alive(target ? target->AliveToken() : nullptr) {} // NOLINT

    T* Get() const { return _alive && *_alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() { *this = Ref(); }

private:
    T* _target = nullptr;
    std::shared_ptr<bool> _alive;
};

} // namespace maskfire
