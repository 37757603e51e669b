#include "platform/audio/SoundLibrary.h"

#include "platform/audio/SoundSynth.h"

#include <array>

namespace maskfire {
namespace {

// In the order of the sound types' values, starting at 1 (0 is "None", no sound).
constexpr std::array<std::string_view, 22> NAMES = {"ButtonClick",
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
                                                    "PickUP"};

} // namespace

SoundLibrary& SoundLibrary::Instance() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::SoundLibrary() {
    for (const std::string_view name : NAMES) {
        _clips.emplace(std::string(name), std::make_shared<const AudioClip>(
                                              AudioClip::FromMono(std::string(name), SynthesizeSound(name))));
    }
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) const {
    const auto found = _clips.find(name);
    return found != _clips.end() ? found->second : nullptr;
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(int32_t soundType) const {
    if (soundType < 1 || soundType > static_cast<int32_t>(NAMES.size())) {
        return nullptr;
    }
    return Get(NAMES[static_cast<size_t>(soundType - 1)]);
}

std::span<const std::string_view> SoundLibrary::Names() {
    return NAMES;
}

} // namespace maskfire
