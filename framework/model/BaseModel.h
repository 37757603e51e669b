#pragma once

#include "framework/model/BaseComponent.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace maskfire {

// A plain object outside the scene holding state and rules, with ordered components.
class BaseModel {
public:
    BaseModel() = default;
    virtual ~BaseModel() = default;
    BaseModel(const BaseModel&) = delete;
    BaseModel& operator=(const BaseModel&) = delete;

    virtual BaseModel& Init() { return *this; }
    virtual BaseModel& Start();
    virtual BaseModel& End();
    virtual void Update(float deltaTime) { UpdateComponents(deltaTime); }

    // The model's text form in log lines: its type's name.
    virtual std::string ToString() const { return TypeNameOf(typeid(*this)); }

    const std::vector<std::shared_ptr<BaseComponent>>& Components() const { return _components; }

    void StartComponents();
    void AddComponents(const std::vector<std::shared_ptr<BaseComponent>>& components);

    // Adds unless a component of exactly type T is there already (then logs and keeps the first);
    // either way returns the given component. Neither initialises nor starts it.
    template <typename T>
    std::shared_ptr<T> AddComponent(std::shared_ptr<T> component) {
        if (GetComponent<T>()) {
            Log::Error("{} already has component of type {}", ToString(), TypeName<T>());
            return component;
        }
        _components.push_back(component);
        return component;
    }

    // The first component whose run-time type is exactly T (a subclass does not match).
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (typeid(*component) == typeid(T)) {
                return static_cast<T*>(component.get());
            }
        }
        return nullptr;
    }

    // Removes without ending it.
    template <typename T>
    std::shared_ptr<T> RemoveComponent() {
        for (auto it = _components.begin(); it != _components.end(); ++it) {
            if (typeid(**it) == typeid(T)) {
                std::shared_ptr<T> removed = std::static_pointer_cast<T>(*it);
                _components.erase(it);
                return removed;
            }
        }
        return nullptr;
    }

    void RemoveAllComponents();

protected:
    void UpdateComponents(float deltaTime);
    void FixedUpdateComponents(float deltaTime);

private:
    void AddComponentUntyped(const std::shared_ptr<BaseComponent>& component);

    std::vector<std::shared_ptr<BaseComponent>> _components;
};

} // namespace maskfire
