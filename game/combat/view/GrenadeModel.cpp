#include "game/combat/view/GrenadeModel.h"

#include "framework/tools/Pool.h"
#include "game/session/MainGame.h"
#include "platform/scene/Scene.h"

namespace maskfire {

std::shared_ptr<GrenadeModel> GrenadeModel::Create(ItemData& itemData) {
    return std::make_shared<GrenadeModel>(itemData);
}

GrenadeModel::GrenadeModel(ItemData& itemData) : _itemData(&itemData) {
    _victims.reserve(MAX_VICTIMS);
}

GrenadeModel::~GrenadeModel() = default;

void GrenadeModel::SetPosition(glm::vec3 position) {
    if (GrenadeView* view = View()) {
        view->transform()->SetPosition(position);
    }
}

void GrenadeModel::Throw(glm::vec3 target, float jumpPower, float duration) {
    (void)target;
    (void)jumpPower;
    (void)duration;
}

void GrenadeModel::SetState(GrenadeState state) {
    _state = state;
}

void GrenadeModel::Explosion() {}

void GrenadeModel::Destroy() {
    DestroyView(false);
    _keepAlive.reset();
}

void GrenadeModel::OnTriggerEnter(const Collider& other) {
    (void)other;
}

void GrenadeModel::HitOnce(UnitModel& unit, float damage) {
    (void)unit;
    (void)damage;
}

} // namespace maskfire
