#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace maskfire {

// Every sound of the game, synthesized in code the first time the library is used, by name:
// the names of the game's sound types ("ButtonClick", "ShootPistol", "Grenade", "Soft",
// "MedPack", "PickUP", "DoorKick"...), with two music loops, "Hud" for the menu and "MainTheme" for levels.
// Building needs no audio device.
class SoundLibrary {
public:
    static SoundLibrary& Instance();
    SoundLibrary();

    // The clip named `name`, or none.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    static std::span<const std::string_view> Names();

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
};

} // namespace maskfire
