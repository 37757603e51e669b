#include "app/bot/BotArms.h"

#include "app/bot/BotPath.h"
#include "app/bot/BotWorld.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/combat/unit/UnitModel.h"
#include "game/model/balance/ItemConfig.h"
#include "game/model/items/ItemData.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MainGameWindow.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace maskfire {
namespace {

// A gun out-ranges an enemy's by this much or more.
constexpr float OUTRANGE = 1.0f;
// The share of a shotgun's pellets that hit.
constexpr float SPREAD_LOSS = 0.75f;
// A throw needs a lane this wide: the grenade leaves from the hand beside the body.
constexpr float THROW_CLEARANCE = 0.2f;
// Another gun is taken when it is worth this much more than the one in hand.
constexpr float SWITCH_GAIN = 1.1f;
// An empty gun counts for this share of its worth: taken in hand, it reloads first.
constexpr float EMPTY_SHARE = 0.5f;

float Ammunition(const ItemData& item) {
    return item.ParamValue(GameParamType::Ammunition);
}

bool Full(const ItemData& item) {
    return !item.HasParam(GameParamType::Ammunition) ||
           Ammunition(item) >= item.ParamValue(GameParamType::MaxAmmunition);
}

// The enemy the gun aims at; before it has chosen, the nearest one (the one it will choose).
const BotUnit* Target(const BotWorld& world) {
    if (const BotUnit* target = world.PlayerTarget()) {
        return target;
    }
    return NearestOf(world.Enemies(), world.Player().Position);
}

} // namespace

float BotArms::Worth(const ItemData& item) {
    // The damage a gun deals per second over a whole magazine and its reload, times the square
    // of its reach against the starting gun's: a player who out-ranges the enemies while walking
    // across their line of fire takes few hits. The shotgun's spread lets some pellets go by.
    if (item.Class() != ItemClass::Weapon) {
        return 0.0f; // blades are never held by choice; grenades are thrown by their own rule
    }
    const float rate = std::max(0.05f, item.ParamValue(GameParamType::AttackSpeed));
    const float bullets = std::max(1.0f, static_cast<float>(item.BulletPerShot()));
    const float magazine = std::max(1.0f, item.ParamValue(GameParamType::MaxAmmunition));
    const float firing = magazine * rate;
    const float spread = item.MaxScatter() > item.MinScatter() ? SPREAD_LOSS : 1.0f;
    const float reload = item.Config() ? item.Config()->ReloadAnimationDuration : 0.0f;
    const float reach = Reach(item) / 9.0f;
    return item.ParamValue(GameParamType::Dmg) * bullets * magazine * spread / (firing + reload) * reach * reach;
}

float BotArms::Reach(const ItemData& item) {
    return item.ParamValue(GameParamType::AttackRange);
}

float BotArms::FireRate(const ItemData& item) {
    if (item.Class() != ItemClass::Weapon) {
        return 0.0f;
    }
    const float rate = std::max(0.05f, item.ParamValue(GameParamType::AttackSpeed));
    const float bullets = std::max(1.0f, static_cast<float>(item.BulletPerShot()));
    const float spread = item.MaxScatter() > item.MinScatter() ? SPREAD_LOSS : 1.0f;
    return item.ParamValue(GameParamType::Dmg) * bullets * spread / rate;
}

bool BotArms::Disturbs(const BotUnit& enemy, float distance, float calmDistance) {
    // A guard asleep across the map does not stop a reload: on a crowded map one always stands
    // within any fixed distance, and the guns would go into the next fight half empty.
    if (enemy.Alerted) {
        return distance < calmDistance;
    }
    return distance < enemy.AlertRange + QUIET_MARGIN;
}

std::optional<BotArms::Choice> BotArms::Choose(const BotWorld& world, const MainGameWindow& window,
                                               const UnitModel& player, int64_t frame, bool calm) {
    const ItemData* held = player.Weapon().get();
    if (!held) {
        _grenadeSince = -1;
        return std::nullopt;
    }
    if (held != _held) {
        _held = held;
        _heldSince = frame;
    }
    const bool reloading = player.Attack() && player.Attack()->State() == AttackComponent::AttackState::Reload;
    if (auto grenade = Grenade(world, window, player, frame)) {
        return grenade;
    }
    if (held->Class() == ItemClass::Grenade) {
        return std::nullopt; // waiting for the throw
    }
    if (calm) {
        return Reload(window, *held, reloading);
    }
    // Each switch costs the new gun's first delay: a loaded gun just taken is kept a while, or
    // targets changing between a rifle and a shotgun would keep the hands busy instead of firing.
    if (frame - _heldSince < HOLD_FRAMES && Ammunition(*held) > 0.0f) {
        return std::nullopt;
    }
    return BestGun(world, window, *held, reloading);
}

std::optional<BotArms::Choice> BotArms::Grenade(const BotWorld& world, const MainGameWindow& window,
                                                const UnitModel& player, int64_t frame) {
    const ItemData* held = player.Weapon().get();
    const BotUnit* target = Target(world);
    const glm::vec2 me = world.Player().Position;
    // Where a grenade thrown now would come down, and whether it can be thrown from here.
    const auto throwable = [&](const ItemData& grenade) {
        if (!target) {
            return false;
        }
        const float distance = glm::distance(me, target->Position);
        return distance <= Reach(grenade) - THROW_SPARE &&
               distance >= grenade.ParamValue(GameParamType::ExplosionRadius) + BLAST_ROOM &&
               BotPath::Clear(world, me, target->Position, THROW_CLEARANCE);
    };
    if (held->Class() == ItemClass::Grenade) {
        if (_grenadeSince < 0) {
            _grenadeSince = frame; // taken in hand by the game itself (the loadout's first item)
        }
        if (throwable(*held) && frame - _grenadeSince < THROW_PATIENCE) {
            return std::nullopt;
        }
        // The moment has passed: a gun again, the strongest loaded one.
        const MainGameItem* best = nullptr;
        float bestWorth = 0.0f;
        for (const MainGameItem* slot : window.GetParts().HudItems) {
            const ItemData* item = slot ? slot->GetItemData() : nullptr;
            const float worth = item ? Worth(*item) : 0.0f;
            if (worth > bestWorth && Ammunition(*item) > 0.0f) {
                best = slot;
                bestWorth = worth;
            }
        }
        return best ? std::optional<Choice>(Choice{best, "a gun instead of the grenade"}) : std::nullopt;
    }
    _grenadeSince = -1;
    // The strongest grenade carried, thrown when its blast pays: several enemies standing
    // together, or one gunman tough enough to take the whole blast.
    const MainGameItem* grenadeSlot = nullptr;
    float damage = 0.0f;
    for (const MainGameItem* slot : window.GetParts().HudItems) {
        const ItemData* item = slot ? slot->GetItemData() : nullptr;
        if (item && item->Class() == ItemClass::Grenade && item->ParamValue(GameParamType::Dmg) > damage) {
            grenadeSlot = slot;
            damage = item->ParamValue(GameParamType::Dmg);
        }
    }
    if (!grenadeSlot || !throwable(*grenadeSlot->GetItemData())) {
        return std::nullopt;
    }
    const float radius = grenadeSlot->GetItemData()->ParamValue(GameParamType::ExplosionRadius) - BLAST_INSIDE;
    float taken = 0.0f;
    for (const BotUnit& enemy : world.Enemies()) {
        // A blade running at the player is gone from the spot before the blast.
        if (glm::distance(enemy.Position, target->Position) <= radius && !(enemy.Melee && enemy.Alerted)) {
            taken += std::min(enemy.Hp, damage);
        }
    }
    // Worth it when most of the blast lands, or when it catches more than one enemy's health,
    // and when it takes more than the strongest gun would in the time the throw costs.
    float fireRate = 0.0f;
    for (const MainGameItem* slot : window.GetParts().HudItems) {
        if (const ItemData* item = slot ? slot->GetItemData() : nullptr) {
            fireRate = std::max(fireRate, FireRate(*item));
        }
    }
    if (taken < std::min(GRENADE_PAYOFF * damage, GROUP_HEALTH * target->MaxHp) || taken <= THROW_SECONDS * fireRate) {
        return std::nullopt;
    }
    _grenadeSince = frame;
    return Choice{grenadeSlot, "the grenade's slot"};
}

std::optional<BotArms::Choice> BotArms::Reload(const MainGameWindow& window, const ItemData& held,
                                               bool reloading) const {
    // Nobody near: every gun is loaded again, the strongest last, so that it is the one in hand.
    if (reloading) {
        return std::nullopt;
    }
    const MainGameItem* best = nullptr;
    const MainGameItem* empty = nullptr;
    float bestWorth = 0.0f;
    float emptyWorth = 0.0f;
    for (const MainGameItem* slot : window.GetParts().HudItems) {
        const ItemData* item = slot ? slot->GetItemData() : nullptr;
        if (!item || Worth(*item) <= 0.0f) {
            continue;
        }
        if (Worth(*item) > bestWorth) {
            best = slot;
            bestWorth = Worth(*item);
        }
        if (!Full(*item) && Worth(*item) > emptyWorth) {
            empty = slot;
            emptyWorth = Worth(*item);
        }
    }
    // A tap on the gun in hand reloads it; a tap on another takes it in hand.
    const MainGameItem* next = empty ? empty : best;
    if (!next || (next == best && !empty && next->GetItemData() == &held)) {
        return std::nullopt;
    }
    return Choice{next, next->GetItemData() == &held ? "reload the gun in hand" : "a gun to load"};
}

std::optional<BotArms::Choice> BotArms::BestGun(const BotWorld& world, const MainGameWindow& window,
                                                const ItemData& held, bool reloading) const {
    // The strongest loaded gun; against a blade or a shorter gun, the strongest that out-ranges
    // it. The reach counts twice in a gun's worth: a short gun walks the player into the crowd.
    const BotUnit* target = Target(world);
    const float range = target ? target->Range : 0.0f;
    const bool melee = target && target->Melee;
    const auto outranges = [&](const ItemData& item) { return melee || Reach(item) >= range + OUTRANGE; };
    bool canOutrange = false;
    for (const MainGameItem* slot : window.GetParts().HudItems) {
        const ItemData* item = slot ? slot->GetItemData() : nullptr;
        if (item && Worth(*item) > 0.0f && Ammunition(*item) > 0.0f && outranges(*item)) {
            canOutrange = true;
        }
    }
    const auto score = [&](const ItemData& item) {
        if (Worth(item) <= 0.0f) {
            return 0.0f;
        }
        // An empty gun taken in hand reloads first: worth it when the loaded ones are far weaker
        // (a short gun left against a rifle walks the player into its fire).
        const float worth = Ammunition(item) > 0.0f ? Worth(item) : Worth(item) * EMPTY_SHARE;
        return canOutrange && !outranges(item) ? worth * 0.01f : worth;
    };
    const MainGameItem* best = nullptr;
    float bestScore = score(held) * SWITCH_GAIN; // a switch must be worth its moment
    for (const MainGameItem* slot : window.GetParts().HudItems) {
        const ItemData* item = slot ? slot->GetItemData() : nullptr;
        if (item && item != &held && score(*item) > bestScore) {
            best = slot;
            bestScore = score(*item);
        }
    }
    if (!best || reloading) {
        return std::nullopt;
    }
    return Choice{best, "the best weapon's slot"};
}

} // namespace maskfire
