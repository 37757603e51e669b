#pragma once

#include "framework/import/TableFields.h"
#include "game/model/balance/EnemyType.h"

#include <cstdint>
#include <string>

namespace maskfire {

// One entry per enemy type. Boss, SoftPerPack and Dmg are carried but not read by the game.
struct EnemyConfig {
    EnemyType Type = EnemyType::None;
    bool Boss = false;
    std::string Name;
    int32_t Hp = 0;         // base of the EnemyHp progression
    int32_t Experience = 0; // base of the EnemyExperience progression
    int32_t SoftPerPack = 0;
    float Dmg = 0.0f;
    float Speed = 0.0f;
    float AttackRange = 0.0f; // alert range
    float StoppingRange = 0.0f;
    float SupportRange = 0.0f; // compared with the squared distance
    float PatrolRotationDelay = 0.0f;
    float PatrolEndPointDelay = 0.0f;
    float NavMeshStopDistance = 0.0f;
    int32_t DropHealthChance = 0; // percent

    static const FieldTable<EnemyConfig>& Fields() {
        static const FieldTable<EnemyConfig> table{
            Field("Type", &EnemyConfig::Type),
            Field("Boss", &EnemyConfig::Boss),
            Field("Name", &EnemyConfig::Name),
            Field("Hp", &EnemyConfig::Hp),
            Field("Experience", &EnemyConfig::Experience),
            Field("SoftPerPack", &EnemyConfig::SoftPerPack),
            Field("Dmg", &EnemyConfig::Dmg),
            Field("Speed", &EnemyConfig::Speed),
            Field("AttackRange", &EnemyConfig::AttackRange),
            Field("StoppingRange", &EnemyConfig::StoppingRange),
            Field("SupportRange", &EnemyConfig::SupportRange),
            Field("PatrolRotationDelay", &EnemyConfig::PatrolRotationDelay),
            Field("PatrolEndPointDelay", &EnemyConfig::PatrolEndPointDelay),
            Field("NavMeshStopDistance", &EnemyConfig::NavMeshStopDistance),
            Field("DropHealthChance", &EnemyConfig::DropHealthChance),
        };
        return table;
    }
};

} // namespace maskfire
