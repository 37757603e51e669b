#pragma once

#include "framework/model/ModelWithView.h"
#include "game/combat/view/GrenadeView.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

class Collider;
class ItemData;
class UnitModel;

enum class GrenadeState : int32_t { None = 0, Fly = 1, Explosion = 2, Stop = 3 };

// A thrown grenade: its pooled view jumps along an arc to the target point, waits, explodes
// (hurting every living enemy within its radius), stays harmful to units that touch it for a
// second and goes back to the pool. Nothing lists grenades: each one is kept alive by its own
// timers until its view is back in the pool.
class GrenadeModel final : public ModelWithView<GrenadeView>, public std::enable_shared_from_this<GrenadeModel> {
public:
    static constexpr float EXPLOSION_TIME = 1.0f;
    // Units one grenade can hurt; enough for any crowd the maps hold.
    static constexpr size_t MAX_VICTIMS = 64;

    // A grenade of `itemData`, its view taken from the pool below the projectiles' root.
    static std::shared_ptr<GrenadeModel> Create(ItemData& itemData);

    explicit GrenadeModel(ItemData& itemData);
    ~GrenadeModel() override;

    void SetPosition(glm::vec3 position);
    void Throw(glm::vec3 target, float jumpPower, float duration);
    void SetState(GrenadeState state);
    void Explosion();
    void Destroy();
    // Forwarded by the view.
    void OnTriggerEnter(const Collider& other);

    GrenadeState State() const { return _state; }
    ItemData& Item() const { return *_itemData; }
    // Units hurt by this grenade so far (each at most once).
    const std::vector<UnitModel*>& Victims() const { return _victims; }

private:
    void HitOnce(UnitModel& unit, float damage);

    GrenadeState _state = GrenadeState::None;
    ItemData* _itemData;
    std::vector<UnitModel*> _victims;
    std::shared_ptr<GrenadeModel> _keepAlive; // held while timers of the grenade run
};

} // namespace maskfire
