#pragma once

#include "framework/model/BaseModel.h"
#include "game/combat/view/BaseGameEffect.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace maskfire {

// The effects that play through the model tree: each listed effect is updated every frame.
// When it starts it places one copy of every effect template in the scene and lists it; an
// effect of world-space particles plays again and again at new places without losing the
// particles still in flight, so one copy serves every hit.
class GameEffectModel : public BaseModel {
public:
    BaseModel& Start() override;
    BaseModel& End() override;
    void Update(float deltaTime) override;

    // Plays the first listed effect of that type (and owner) at the position; nothing when none.
    void Play(GameEffectType type, BaseModel* model, glm::vec3 position);
    void Play(GameEffectType type, glm::vec3 position);
    void Add(BaseGameEffect& effect);
    void Remove(BaseGameEffect& effect);
    // Effects are not looked up by owner transform; always none.
    BaseGameEffect* GetEffect(GameEffectType type, Transform* transform) const;

    const std::vector<BaseGameEffect*>& Effects() const { return _effects; }

private:
    std::vector<BaseGameEffect*> _effects;
    std::vector<Ref<GameObject>> _placed; // the copies made at start
};

} // namespace maskfire
