/*
 * Keeps the list of effects that are updated each frame and plays them by type. Start copies the
 * registered templates under the main root and lists the copies; End empties the list and destroys
 * them. Effects passed to Add from elsewhere are listed but never destroyed here, which is why the
 * placed copies are tracked separately.
 */
#include "game/combat/view/GameEffectModel.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/session/MainGame.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace maskfire {

BaseModel& GameEffectModel::Start() {
    // A second Start without an End keeps the existing copies instead of placing another set.
    if (_placed.empty()) {
        for (BaseGameEffect* source : TemplateRegistry::LoadAllTemplates<BaseGameEffect>()) {
            if (BaseGameEffect* copy = EngineExtensionMethods::Copy(source, MainGame::Root)) {
                _placed.emplace_back(copy->Owner());
                Add(*copy);
            }
        }
    }
    return BaseModel::Start();
}

BaseModel& GameEffectModel::End() {
    // The list holds raw pointers, so it is emptied before the objects behind them are destroyed.
    _effects.clear();
    for (const Ref<GameObject>& placed : _placed) {
        if (GameObject* object = placed.Get()) {
            object->GetScene().Destroy(object);
        }
    }
    _placed.clear();
    return BaseModel::End();
}

void GameEffectModel::Update(float deltaTime) {
    // Indexing with the size read anew each pass keeps the loop valid if an update adds an effect
    // and the vector reallocates.
    for (size_t i = 0; i < _effects.size(); ++i) {
        _effects[i]->UpdateMe(deltaTime);
    }
    BaseModel::Update(deltaTime);
}

// A null model matches only effects that have no owner.
void GameEffectModel::Play(GameEffectType type, BaseModel* model, glm::vec3 position) {
    for (BaseGameEffect* effect : _effects) {
        if (effect->Type() == type && effect->OwnerModel == model) {
            // Already listed, so it is not listed again: a second entry would update it twice a frame.
            effect->Play(position);
            return;
        }
    }
}

void GameEffectModel::Play(GameEffectType type, glm::vec3 position) {
    for (BaseGameEffect* effect : _effects) {
        if (effect->Type() == type) {
            effect->Play(position);
            return;
        }
    }
}

void GameEffectModel::Add(BaseGameEffect& effect) {
    if (std::find(_effects.begin(), _effects.end(), &effect) == _effects.end()) {
        _effects.push_back(&effect);
    }
}

void GameEffectModel::Remove(BaseGameEffect& effect) {
    std::erase(_effects, &effect);
}

BaseGameEffect* GameEffectModel::GetEffect(GameEffectType type, Transform* transform) const {
    (void)type;
    (void)transform;
    return nullptr;
}

} // namespace maskfire
