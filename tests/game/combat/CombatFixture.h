#pragma once

#include "game/content/GameTemplates.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenService.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>

namespace maskfire::test {

// An engine with physics, animation and tweens, and a holder for templates built by code.
class CombatFixture : public EngineFixture {
protected:
    void SetUp() override {
        TweenService::Instance().Reset();
        _engine->AddSystem(std::make_unique<PhysicsWorld>());
        _engine->AddSystem(std::make_unique<AnimationSystem>());
        _engine->AddSystem(std::make_unique<TweenSystem>());
        GameObject& holder = GetScene().CreateObject("~Templates");
        holder.SetActive(false);
        _holder = &holder.GetTransform();
        _set = std::make_unique<TemplateSet>(GetScene(), *_holder);
    }
    void TearDown() override {
        TweenService::Instance().Reset();
        EngineFixture::TearDown();
    }

    PhysicsWorld& World() { return *_engine->GetSystem<PhysicsWorld>(); }

    // The first template of the set whose script is a T and passes `accept`.
    template <typename T, typename Accept>
    T* Template(Accept accept) {
        for (const Ref<BaseBehaviour>& entry : _set->Templates()) {
            if (auto* typed = dynamic_cast<T*>(entry.Get()); typed && accept(*typed)) {
                return typed;
            }
        }
        return nullptr;
    }
    // An active copy of a template at the scene's top level.
    template <typename T>
    T* Copy(const T& source) {
        GameObject* copy = GetScene().Instantiate(*source.Owner(), nullptr, false, true);
        return copy ? copy->GetScript<T>() : nullptr;
    }

    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
        GameObject& object = GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddScript<BoxCollider>(size);
        return object;
    }

    Transform* _holder = nullptr;
    std::unique_ptr<TemplateSet> _set;
};

} // namespace maskfire::test
