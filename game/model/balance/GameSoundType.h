/*
 * Gives each sound a fixed number and a name, and lists both in parallel tables so that generic
 * enum code can go from one to the other. ItemConfig uses the type for the sound an item carries.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Music and sound effects by meaning; items carry the sound of their weapon.
enum class GameSoundType : int32_t {
    // The numbers are written out, so a new sound can be added at the end without shifting the
    // others.
    None = 0,
    ButtonClick = 1,
    Open = 2,
    Close = 3,
    ShootPistol = 4,
    ShootAutomaticRifle = 5,
    ShootShotgun = 6,
    MeleeWeapon = 7,
    Grenade = 8,
    MainTheme = 9,
    ShootUZI = 10,
    ShootMagnum = 11,
    MeleeWeaponSlash = 12,
    Hud = 13,
    Soft = 14,
    Katana = 15,
    Machete = 16,
    Clever = 17,
    Bat = 18,
    Baton = 19,
    Crowbar = 20,
    MedPack = 21,
    PickUP = 22,
    DoorKick = 23, // a door kicked open
};

template <>
struct EnumTraits<GameSoundType> {
    // Must stay in the same order as Names, since a value and its name are paired by index. The
    // length is deduced from the list.
    static constexpr std::array Values{
        GameSoundType::None,
        GameSoundType::ButtonClick,
        GameSoundType::Open,
        GameSoundType::Close,
        GameSoundType::ShootPistol,
        GameSoundType::ShootAutomaticRifle,
        GameSoundType::ShootShotgun,
        GameSoundType::MeleeWeapon,
        GameSoundType::Grenade,
        GameSoundType::MainTheme,
        GameSoundType::ShootUZI,
        GameSoundType::ShootMagnum,
        GameSoundType::MeleeWeaponSlash,
        GameSoundType::Hud,
        GameSoundType::Soft,
        GameSoundType::Katana,
        GameSoundType::Machete,
        GameSoundType::Clever,
        GameSoundType::Bat,
        GameSoundType::Baton,
        GameSoundType::Crowbar,
        GameSoundType::MedPack,
        GameSoundType::PickUP,
        GameSoundType::DoorKick,
    };
    // The length is fixed at 24, for the values 0 to 23. Raise it together with a new entry: a
    // longer list does not compile, while a larger size with too few names leaves empty ones at
    // the end.
    static constexpr std::array<std::string_view, 24> Names{
        "None",
        "ButtonClick",
        "Open",
        "Close",
        "ShootPistol",
        "ShootAutomaticRifle",
        "ShootShotgun",
        "MeleeWeapon",
        "Grenade",
        "MainTheme",
        "ShootUZI",
        "ShootMagnum",
        "MeleeWeaponSlash",
        "Hud",
        "Soft",
        "Katana",
        "Machete",
        "Clever",
        "Bat",
        "Baton",
        "Crowbar",
        "MedPack",
        "PickUP",
        "DoorKick",
    };
};

} // namespace maskfire
