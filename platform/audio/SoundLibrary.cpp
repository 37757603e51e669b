/*
 * Synthesizes the whole table of named sounds once and hands them out as shared clips. The
 * constructor passes each name to SynthesizeSound, spreads the mono result to stereo and stores it
 * in a map that does not change afterwards. Names exposes the same table the map is built from, so
 * the list and the clips stay in step.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/SoundSynth.h"

#include <array>

namespace maskfire {
namespace {

// The sounds the library synthesizes; the game asks for them by its sound types' names.
constexpr std::array<std::string_view, 23> NAMES = {"ButtonClick",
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
                                                    "DoorKick"};

} // namespace

// Built on the first call, which therefore bears the cost of rendering the full table, music
// included. Later calls return the same object.
SoundLibrary& SoundLibrary::Instance() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::SoundLibrary() {
    // A new sound needs both an entry in the table and a branch in SynthesizeSound. With the entry
    // alone, the clip exists but is empty and makes no sound.
    for (const std::string_view name : NAMES) {
        _clips.emplace(std::string(name), std::make_shared<const AudioClip>(
                                              AudioClip::FromMono(std::string(name), SynthesizeSound(name))));
    }
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) const {
    // The map's transparent comparison looks up the view directly, without building a string.
    // Names are case-sensitive.
    const auto found = _clips.find(name);
    return found != _clips.end() ? found->second : nullptr;
}

std::span<const std::string_view> SoundLibrary::Names() {
    return NAMES;
}

} // namespace maskfire
