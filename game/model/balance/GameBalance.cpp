/*
 * Answers lookups in the balance lists and declares which named fields the balance consists of.
 * Every lookup is a linear scan through FindFirst that differs only in its list and its condition,
 * so the order of entries decides between duplicates. The results point into the lists of the
 * GameBalance object and are null when nothing matches, which callers must test. They stay valid
 * only while that object lives and its list is not changed.
 */
#include "game/model/balance/GameBalance.h"

namespace maskfire {
namespace {

// Tests the entries from front to back and stops at the first that satisfies `pred`; an empty list
// gives null.
template <typename T, typename Pred>
const T* FindFirst(const std::vector<T>& list, Pred pred) {
    for (const T& entry : list) {
        if (pred(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const Progression* GameBalance::FindProgression(GameParamType type) const {
    return FindFirst(Progressions, [type](const Progression& p) { return p.Type == type; });
}

const EnemyConfig* GameBalance::FindEnemyConfig(EnemyType type) const {
    return FindFirst(EnemiesConfig, [type](const EnemyConfig& c) { return c.Type == type; });
}

// Both parts of the key must match, so entries that share a type but differ in class stay distinct
// here.
const ItemConfig* GameBalance::FindItemConfig(ItemClass itemClass, ItemType type) const {
    return FindFirst(Items, [&](const ItemConfig& c) { return c.Class == itemClass && c.Type == type; });
}

// Same key as FindItemConfig, but searched in EnemyItems: an item listed only in Items is not
// found.
const ItemConfig* GameBalance::FindEnemyItemConfig(ItemClass itemClass, ItemType type) const {
    return FindFirst(EnemyItems, [&](const ItemConfig& c) { return c.Class == itemClass && c.Type == type; });
}

// When two classes share a type, the entry placed earlier in Items is returned, so reordering the
// list can change the result.
const ItemConfig* GameBalance::FindItemConfigByType(ItemType type) const {
    return FindFirst(Items, [type](const ItemConfig& c) { return c.Type == type; });
}

const ItemConfig* GameBalance::FindEnemyItemConfigByType(ItemType type) const {
    return FindFirst(EnemyItems, [type](const ItemConfig& c) { return c.Type == type; });
}

const MaskConfig* GameBalance::FindMaskConfig(MaskType type) const {
    return FindFirst(Masks, [type](const MaskConfig& c) { return c.Type == type; });
}

// Later entries of the same class cannot be reached through this lookup, even if their Type
// differs.
const DropConfig* GameBalance::FindDropConfig(ItemClass itemClass) const {
    return FindFirst(DropConfigs, [itemClass](const DropConfig& c) { return c.ItemClass == itemClass; });
}

// If two stages list the same region, the earlier one is returned.
const StageConfig* GameBalance::FindStage(int32_t region) const {
    return FindFirst(StageConfigs, [region](const StageConfig& s) { return s.HasRegion(region); });
}

// Built once, on the first call, and shared by all later ones. Each row ties a field name to a
// member, so a new member also needs a row here, or code that works from this table will not see
// it.
const FieldTable<GameBalance>& GameBalance::Fields() {
    static const FieldTable<GameBalance> table{
        Field("MaskWindowSoftValue", &GameBalance::MaskWindowSoftValue),
        Field("MaxLevelID", &GameBalance::MaxLevelID),
        Field("TutorialLevelID", &GameBalance::TutorialLevelID),
        Field("ShowMaskLevel", &GameBalance::ShowMaskLevel),
        Field("StartSoft", &GameBalance::StartSoft),
        Field("StageConfigs", &GameBalance::StageConfigs),
        Field("ShakeIntensity", &GameBalance::ShakeIntensity),
        Field("ShakeDuration", &GameBalance::ShakeDuration),
        Field("MinFOV", &GameBalance::MinFOV),
        Field("ChangeFOVDuration", &GameBalance::ChangeFOVDuration),
        Field("PushForce", &GameBalance::PushForce),
        Field("PlayerConfig", &GameBalance::PlayerConfig),
        Field("PlayerLevelsConfig", &GameBalance::PlayerLevelsConfig),
        Field("Items", &GameBalance::Items),
        Field("EnemiesConfig", &GameBalance::EnemiesConfig),
        Field("EnemyItems", &GameBalance::EnemyItems),
        Field("Masks", &GameBalance::Masks),
        Field("DisableUnitPhysicsDelay", &GameBalance::DisableUnitPhysicsDelay),
        Field("IncreaseSpeedForMelee", &GameBalance::IncreaseSpeedForMelee),
        Field("BlinkDuration", &GameBalance::BlinkDuration),
        Field("DropConfigs", &GameBalance::DropConfigs),
        Field("MoneyDropCount", &GameBalance::MoneyDropCount),
        Field("LootBoxOpenDelay", &GameBalance::LootBoxOpenDelay),
        Field("CollectSpeed", &GameBalance::CollectSpeed),
        Field("CollectDelay", &GameBalance::CollectDelay),
        Field("Progressions", &GameBalance::Progressions),
    };
    return table;
}

} // namespace maskfire
