#pragma once

#include "framework/tools/Event.h"
#include "platform/serialization/JsonSerializer.h"

#include <memory>

namespace maskfire {

// The user's settings (music, sounds, vibration), stored as JSON under "settings".
class GameSettings {
public:
    static constexpr const char* KEY = "settings";

    static GameSettings& Instance();
    // The loaded settings without loading them: none before the first load or after Reset.
    static GameSettings* Current() { return Loaded().get(); }
    // Reads the stored settings, or the defaults (all false) when none are stored or the
    // stored text can't be read.
    static void Load();
    static void Save();
    // Forgets the loaded instance (a new run, a test).
    static void Reset();

    bool MuteMusic() const { return _muteMusic; }
    bool MuteSound() const { return _muteSound; }
    bool Vibration() const { return _vibration; }
    bool IsMuteMusic() const { return _muteMusic; }
    bool IsMuteSound() const { return _muteSound; }
    bool IsVibrationOff() const { return _vibration; }

    // Each stores the value, saves at once and raises SoundChangedEvent, also when unchanged.
    void SetMuteMusic(bool mute);
    void SetMuteSound(bool mute);
    void SetVibration(bool off);

    Event<> SoundChangedEvent;

    static void DescribeJson(JsonFieldTable<GameSettings>& fields) {
        fields.Field("_muteMusic", &GameSettings::_muteMusic)
            .Field("_muteSound", &GameSettings::_muteSound)
            .Field("_vibration", &GameSettings::_vibration);
    }

private:
    void Changed();
    static std::unique_ptr<GameSettings>& Loaded();

    bool _muteMusic = false;
    bool _muteSound = false;
    bool _vibration = false; // true when vibration is switched off
};

} // namespace maskfire
