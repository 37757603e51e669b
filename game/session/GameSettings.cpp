/*
 * Keeps one settings object in memory, read from the key-value store on first use and written back
 * by every setter. The setters share Changed, which saves before it raises the event, so listeners
 * run after the write was tried.
 */
#include "game/session/GameSettings.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageSystem.h"

namespace maskfire {

// Handed out by reference so that Load can replace the object and Reset can empty the slot.
std::unique_ptr<GameSettings>& GameSettings::Loaded() {
    static std::unique_ptr<GameSettings> instance;
    return instance;
}

GameSettings& GameSettings::Instance() {
    if (!Loaded()) {
        Load();
    }
    return *Loaded();
}

void GameSettings::Load() {
    auto settings = std::make_unique<GameSettings>();
    const KeyValueStore* store = StorageSystem::CurrentStore();
    if (!store) {
        Log::Error("No key-value store: settings can't be read");
    } else if (const auto text = store->Find(KEY)) {
        // Read into a second object, so a text that fails partway leaves the defaults untouched.
        auto read = std::make_unique<GameSettings>();
        if (const JsonStatus status = FromJsonText(*text, *read); status) {
            settings = std::move(read);
        } else {
            Log::Warning("Stored settings can't be read ({}); using the defaults", status.Error());
        }
    }
    // Destroys the previous object: earlier references from Instance and subscriptions to its
    // event end here.
    Loaded() = std::move(settings);
}

void GameSettings::Save() {
    KeyValueStore* store = StorageSystem::CurrentStore();
    if (!store) {
        Log::Error("No key-value store: settings can't be saved");
        return;
    }
    store->SetString(KEY, ToJsonText(Instance()));
    store->Flush();
}

void GameSettings::Reset() {
    Loaded().reset();
}

void GameSettings::SetMuteMusic(bool mute) {
    _muteMusic = mute;
    Changed();
}

void GameSettings::SetMuteSound(bool mute) {
    _muteSound = mute;
    Changed();
}

void GameSettings::SetVibration(bool off) {
    _vibration = off;
    Changed();
}

void GameSettings::Changed() {
    Save();
    SoundChangedEvent();
}

} // namespace maskfire
