#pragma once

#include "framework/import/TableFields.h"

#include <cstdint>

namespace maskfire {

// The player's parameters; a key/value sheet named after the type (a sheet named like the
// field would be taken for a list).
struct PlayerParamsConfig {
    static constexpr std::string_view TABLE_SHEET_NAME = "PlayerParamsConfig";

    int32_t StartPlayerLevel = 0;
    int32_t Hp = 0;
    float Speed = 0.0f;
    float ChangeRigDelay = 0.0f;
    float HindWalkSpeedPercent = 0.0f;

    static const FieldTable<PlayerParamsConfig>& Fields() {
        static const FieldTable<PlayerParamsConfig> table{
            Field("StartPlayerLevel", &PlayerParamsConfig::StartPlayerLevel),
            Field("Hp", &PlayerParamsConfig::Hp),
            Field("Speed", &PlayerParamsConfig::Speed),
            Field("ChangeRigDelay", &PlayerParamsConfig::ChangeRigDelay),
            Field("HindWalkSpeedPercent", &PlayerParamsConfig::HindWalkSpeedPercent),
        };
        return table;
    }
};

// A row of the level table; no game code reads it.
struct PlayerLevelConfig {
    int32_t Level = 0;
    int32_t Amount = 0;

    static const FieldTable<PlayerLevelConfig>& Fields() {
        static const FieldTable<PlayerLevelConfig> table{
            Field("Level", &PlayerLevelConfig::Level),
            Field("Amount", &PlayerLevelConfig::Amount),
        };
        return table;
    }
};

} // namespace maskfire
