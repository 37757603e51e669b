#pragma once

#include "framework/model/BaseComponent.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace maskfire {

template <typename TModel>
class ModelsContainer;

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
        _updates.Add(component.get());
        return component;
    }

    // The first component whose run-time type is exactly T (a subclass does not match).
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            const BaseComponent& held = *component;
            if (typeid(held) == typeid(T)) {
                return static_cast<T*>(component.get());
            }
        }
        return nullptr;
    }

    // Removes without ending it.
    template <typename T>
    std::shared_ptr<T> RemoveComponent() {
        for (auto it = _components.begin(); it != _components.end(); ++it) {
            const BaseComponent& held = **it;
            if (typeid(held) == typeid(T)) {
                std::shared_ptr<T> removed = std::static_pointer_cast<T>(*it);
                _updates.Erase(static_cast<size_t>(it - _components.begin()));
                _components.erase(it);
                return removed;
            }
        }
        return nullptr;
    }

    void RemoveAllComponents();

protected:
    // By index, re-reading the count: a component added during the walk is visited too.
    void UpdateComponents(float deltaTime) {
        for (size_t i = 0; i < _updates.Count(); ++i) {
            _updates[i]->Update(deltaTime);
        }
    }
    void FixedUpdateComponents(float deltaTime);

private:
    template <typename TModel>
    friend class ModelsContainer;

    // The components in update order as plain pointers, the first few inside the model itself:
    // a frame's walk reads the model and its components, nothing in between.
    class UpdateList {
    public:
        static constexpr size_t INLINE = 4;
        size_t Count() const { return _count; }
        BaseComponent* operator[](size_t index) const {
            return index < INLINE ? _inline[index] : _spill[index - INLINE];
        }
        void Add(BaseComponent* component) {
            if (_count < INLINE) {
                _inline[_count] = component;
            } else {
                _spill.push_back(component);
            }
            ++_count;
        }
        void Erase(size_t index) {
            for (size_t i = index; i + 1 < _count; ++i) {
                Set(i, (*this)[i + 1]);
            }
            --_count;
            if (_count >= INLINE) {
                _spill.pop_back();
            }
        }
        void Clear() {
            _count = 0;
            _spill.clear();
        }

    private:
        void Set(size_t index, BaseComponent* component) {
            if (index < INLINE) {
                _inline[index] = component;
            } else {
                _spill[index - INLINE] = component;
            }
        }
        size_t _count = 0;
        std::array<BaseComponent*, INLINE> _inline {};
        std::vector<BaseComponent*> _spill;
    };

    void AddComponentUntyped(const std::shared_ptr<BaseComponent>& component);

    // What a frame reads first, together at the front of the model.
    // Whether a container may run this model's components itself instead of calling its
    // Update: -1 until a container has checked the model's run-time type once.
    int8_t _componentsOnly = -1;
    UpdateList _updates;
    std::vector<std::shared_ptr<BaseComponent>> _components; // owns them, in update order
};

} // namespace maskfire
