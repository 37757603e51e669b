#pragma once

#include "framework/model/BaseBehaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace maskfire {

class BaseModel;
class ParticleSystem;

// Kinds of effects played through the effects model: the hits of shots.
enum class GameEffectType : int32_t { None = 0, Blood = 1, Sparks = 2 };

// An effect that can be played at a place and tied to an owner.
class BaseGameEffect : public BaseBehaviour {
public:
    BaseGameEffect() = default;
    BaseGameEffect(GameEffectType type, ParticleSystem* vfx) : _type(type), _vfx(vfx) {}
    BaseGameEffect(const BaseGameEffect& other) = default;

    Transform* OwnerTransform = nullptr;
    BaseModel* OwnerModel = nullptr;

    GameEffectType Type() const { return _type; }
    ParticleSystem* Vfx() const { return _vfx; }

    void Play();
    // At a world position.
    void Play(glm::vec3 position);
    // At an anchored position of the effect's interface rectangle.
    void Play(glm::vec2 anchoredPosition);
    void UpdateMe(float deltaTime) override;
    void Hide();
    void SetOwner(Transform* transform, BaseModel* model);

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    GameEffectType _type{};
    ParticleSystem* _vfx = nullptr;
};

} // namespace maskfire
