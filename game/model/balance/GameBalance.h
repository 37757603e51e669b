#pragma once

#include "framework/import/TableFields.h"
#include "game/model/balance/DropConfig.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/model/balance/ItemConfig.h"
#include "game/model/balance/MaskConfig.h"
#include "game/model/balance/PlayerParamsConfig.h"
#include "game/model/balance/Progression.h"
#include "game/model/balance/StageConfig.h"

#include <cstdint>
#include <vector>

namespace maskfire {

// The balance configuration: economy, enemies, items, masks, drops, stages and progressions.
// Filled from the balance workbook: a sheet per list field, "Constants" for the scalars and a
// sheet of its own for the player's record. Lookups take the first entry with the wanted key.
class GameBalance {
public:
    using EnemyType = maskfire::EnemyType;
    using MaskType = maskfire::MaskType;
    using EnemyConfig = maskfire::EnemyConfig;
    using MaskConfig = maskfire::MaskConfig;

    static constexpr std::string_view TABLE_SHEET_NAME = "Constants";
    // Maps are files a designer writes one by one; a higher MaxLevelID is a typing error.
    static constexpr int32_t MAX_LEVEL_ID = 1000;

    // AdSettings
    int32_t MaskWindowSoftValue = 0;
    // GeneralSettings
    int32_t MaxLevelID = 0;
    int32_t TutorialLevelID = 0;
    int32_t ShowMaskLevel = 0;
    int32_t StartSoft = 0;
    // StageSettings
    std::vector<StageConfig> StageConfigs;
    // ShakeSettings
    float ShakeIntensity = 0.0f;
    float ShakeDuration = 0.0f;
    // CameraSettings
    float MinFOV = 0.0f;
    float ChangeFOVDuration = 0.0f;
    // BulletSettings
    float PushForce = 0.0f;
    PlayerParamsConfig PlayerConfig;
    std::vector<PlayerLevelConfig> PlayerLevelsConfig;
    std::vector<ItemConfig> Items;
    std::vector<EnemyConfig> EnemiesConfig;
    std::vector<ItemConfig> EnemyItems;
    std::vector<MaskConfig> Masks;
    // UnitSettings
    float DisableUnitPhysicsDelay = 0.0f;
    float IncreaseSpeedForMelee = 0.0f;
    float BlinkDuration = 0.0f;
    // DropSettings
    std::vector<DropConfig> DropConfigs;
    int32_t MoneyDropCount = 0;
    float LootBoxOpenDelay = 0.0f;
    float CollectSpeed = 0.0f;
    float CollectDelay = 0.0f;
    // ProgressionSettings
    std::vector<Progression> Progressions;

    // Called by the table import once the asset is filled.
    void OnParsed() {}

    const Progression* FindProgression(GameParamType type) const;
    const EnemyConfig* FindEnemyConfig(EnemyType type) const;
    const ItemConfig* FindItemConfig(ItemClass itemClass, ItemType type) const;
    const ItemConfig* FindEnemyItemConfig(ItemClass itemClass, ItemType type) const;
    // The first player item configuration of that type, whatever its class (healing looks up so).
    const ItemConfig* FindItemConfigByType(ItemType type) const;
    const ItemConfig* FindEnemyItemConfigByType(ItemType type) const;
    const MaskConfig* FindMaskConfig(MaskType type) const;
    // By class only: drops do not compare the item type.
    const DropConfig* FindDropConfig(ItemClass itemClass) const;
    // The first stage that lists the region, or none.
    const StageConfig* FindStage(int32_t region) const;

    static const FieldTable<GameBalance>& Fields();
};

} // namespace maskfire
