/*
 * Numbers the kinds of game parameter and gives each its name through EnumTraits. The enumerators,
 * Values and Names run in the same order without gaps, so a kind's number is also its index in
 * both arrays.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// What a number means. The values are part of the save format.
enum class GameParamType : int32_t {
    // The type of a parameter or progress that was given none, as before a saved one is read.
    None = 0,
    Soft = 1,
    Timer = 2,
    Speed = 3,
    MaxHp = 4,
    // Item configurations hold a base for this one; ItemsModel puts it through the progression
    // before filling the item.
    Dmg = 5,
    AttackSpeed = 6,
    AttackRange = 7,
    ViewingRange = 8,
    MaxAmmunition = 9,
    Ammunition = 10,
    MedPack = 11,
    AnimationWeaponID = 12,
    TotalPlayTime = 13,
    SessionN = 14,
    StoppingRange = 15,
    SupportRange = 16,
    ExplosionRadius = 17,
    ExplosionDelay = 18,
    // For player weapon damage ItemsModel reads this parameter's level counter, not its value.
    PlayerLevel = 19,
    Hard = 20,
    MapId = 21,
    EnemyHp = 22,
    Health = 23,
    EnemyExperience = 24,
    ExpToLevelUp = 25,
    SoftPerPack = 26,
};

template <>
struct EnumTraits<GameParamType> {
    static constexpr std::array Values{
        GameParamType::None,
        GameParamType::Soft,
        GameParamType::Timer,
        GameParamType::Speed,
        GameParamType::MaxHp,
        GameParamType::Dmg,
        GameParamType::AttackSpeed,
        GameParamType::AttackRange,
        GameParamType::ViewingRange,
        GameParamType::MaxAmmunition,
        GameParamType::Ammunition,
        GameParamType::MedPack,
        GameParamType::AnimationWeaponID,
        GameParamType::TotalPlayTime,
        GameParamType::SessionN,
        GameParamType::StoppingRange,
        GameParamType::SupportRange,
        GameParamType::ExplosionRadius,
        GameParamType::ExplosionDelay,
        GameParamType::PlayerLevel,
        GameParamType::Hard,
        GameParamType::MapId,
        GameParamType::EnemyHp,
        GameParamType::Health,
        GameParamType::EnemyExperience,
        GameParamType::ExpToLevelUp,
        GameParamType::SoftPerPack,
    };
    // The size is written out, unlike that of Values: a 28th name without a new size fails to
    // compile, while a missing one leaves an empty name at the end.
    static constexpr std::array<std::string_view, 27> Names{
        "None",
        "Soft",
        "Timer",
        "Speed",
        "MaxHp",
        "Dmg",
        "AttackSpeed",
        "AttackRange",
        "ViewingRange",
        "MaxAmmunition",
        "Ammunition",
        "MedPack",
        "AnimationWeaponID",
        "TotalPlayTime",
        "SessionN",
        "StoppingRange",
        "SupportRange",
        "ExplosionRadius",
        "ExplosionDelay",
        "PlayerLevel",
        "Hard",
        "MapId",
        "EnemyHp",
        "Health",
        "EnemyExperience",
        "ExpToLevelUp",
        "SoftPerPack",
    };
};

} // namespace maskfire
