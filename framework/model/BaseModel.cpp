/*
 * Runs a model's components in the order they were added and keeps two lists in step: the owning
 * one, and the plain pointers that UpdateComponents walks.
 */
#include "framework/model/BaseModel.h"

namespace maskfire {

BaseModel& BaseModel::Start() {
    for (const auto& component : _components) {
        component->Start();
    }
    return *this;
}

BaseModel& BaseModel::End() {
    for (const auto& component : _components) {
        component->End();
    }
    return *this;
}

void BaseModel::StartComponents() {
    // By index, re-reading the size: a component added during the walk is visited too.
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->Start();
    }
}

void BaseModel::FixedUpdateComponents(float deltaTime) {
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->FixedUpdate(deltaTime);
    }
}

void BaseModel::AddComponents(const std::vector<std::shared_ptr<BaseComponent>>& components) {
    for (const auto& component : components) {
        AddComponentUntyped(component);
    }
}

// The typeid of a reference gives the run-time type, so a subclass of a held component is still
// accepted. The component must not be null.
void BaseModel::AddComponentUntyped(const std::shared_ptr<BaseComponent>& component) {
    const BaseComponent& added = *component;
    for (const auto& held : _components) {
        const BaseComponent& existing = *held;
        if (typeid(existing) == typeid(added)) {
            Log::Error("{} already has component of type {}", ToString(), TypeNameOf(typeid(added)));
            return;
        }
    }
    _components.push_back(component);
    // Same position as in the owning list; RemoveComponent erases both by one index.
    _updates.Add(component.get());
}

// Each component ends before the lists let go, since clearing may destroy it.
void BaseModel::RemoveAllComponents() {
    for (const auto& component : _components) {
        component->End();
    }
    _components.clear();
    _updates.Clear();
}

} // namespace maskfire
