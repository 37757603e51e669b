#pragma once

#include "framework/model/BaseModel.h"
#include "game/combat/view/BaseGameEffect.h"

#include <glm/vec3.hpp>

#include <vector>

namespace maskfire {

// The effects that play through the model tree: each listed effect is updated every frame.
class GameEffectModel : public BaseModel {
public:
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
};

} // namespace maskfire
