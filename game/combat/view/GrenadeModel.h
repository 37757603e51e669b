#pragma once

#include "framework/model/ModelWithView.h"
#include "game/combat/unit/UnitType.h"
#include "game/combat/view/GrenadeView.h"
#include "game/model/balance/GameSoundType.h"
#include "game/model/items/ItemType.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

class Collider;
class Transform;
class ItemData;
class UnitModel;

enum class GrenadeState : int32_t { None = 0, Fly = 1, Explosion = 2, Stop = 3 };

// A thrown grenade: its pooled view jumps along an arc to the target point, waits, explodes
// (hurting every living unit of the other side within its radius: the player's grenades hurt
// enemies, an enemy's the player), stays harmful to units that touch it for a second and goes
// back to the pool. Nothing lists grenades: each one is kept alive by its own
// timers until its view is back in the pool (or it is called off with its level). A unit is
// hurt at most once per grenade.
class GrenadeModel final : public ModelWithView<GrenadeView>, public std::enable_shared_from_this<GrenadeModel> {
public:
    static constexpr float EXPLOSION_TIME = 1.0f;
    // Units one grenade can hurt; enough for any crowd the maps hold.
    static constexpr size_t MAX_VICTIMS = 64;

    // A grenade of `itemData`, its view taken from the pool below the projectiles' root.
    static std::shared_ptr<GrenadeModel> Create(const ItemData& itemData);

    // Made by Create only: the grenade's timers hold it by its shared pointer.
    struct Token {
    private:
        friend class GrenadeModel;
        Token() = default;
    };
    GrenadeModel(Token token, const ItemData& itemData);
    ~GrenadeModel() override;

    void SetPosition(glm::vec3 position);
    // The side that threw it: the blast hurts the other side (the player's grenades by default).
    void SetThrower(UnitType side) { _thrower = side; }
    UnitType Thrower() const { return _thrower; }
    void Throw(glm::vec3 target, float jumpPower, float duration);
    void SetState(GrenadeState state);
    void Explosion();
    void Destroy();
    // Calls the grenade off wherever it is (flying, waiting, burning): its timers stop and its
    // view goes back to the pool, so a level that ends takes its grenades with it.
    void CallOff();
    // Calls off every grenade whose view lies below `root`.
    static void CallOffAll(Transform& root);
    // Forwarded by the view.
    void OnTriggerEnter(const Collider& other);

    GrenadeState State() const { return _state; }
    ItemType Type() const { return _type; }
    float Damage() const { return _damage; }
    float Radius() const { return _radius; }
    float Delay() const { return _delay; }
    // Units hurt by this grenade so far (each at most once).
    const std::vector<UnitModel*>& Victims() const { return _victims; }

private:
    void HitOnce(UnitModel& unit, float damage);

    GrenadeState _state = GrenadeState::None;
    UnitType _thrower = UnitType::Player;
    // The item's values at the throw: the grenade has left the loadout by the time it goes off.
    ItemType _type;
    GameSoundType _soundType;
    float _damage;
    float _radius;
    float _delay;
    SequenceHandle _flight;
    TweenHandle _burn;
    std::vector<UnitModel*> _victims;
    std::vector<UnitModel*> _alive; // scratch list of the living units of the other side at the blast
};

} // namespace maskfire
