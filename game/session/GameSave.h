#pragma once

#include "game/session/CitySnapshot.h"

#include <memory>

namespace maskfire {

// Writes and reads the player's progress as one snapshot in the key-value store.
class GameSave {
public:
    static constexpr const char* KEY = "snapshot";
    static constexpr const char* KEY_BACKUP = "snapshot_backup";
    // Where an unreadable snapshot is kept, so that no saved text is ever lost.
    static constexpr const char* KEY_DAMAGED = "snapshot_damaged";

    // A snapshot of the registered game and items models, saved now.
    static void Save();
    static void Save(CitySnapshot& snapshot);
    static bool Exists();
    static bool BackupExists();
    // The stored snapshot, or none when there is none. An unreadable one is reported, kept
    // under KEY_DAMAGED, and the backup is read instead when there is a readable one.
    static std::shared_ptr<CitySnapshot> Load();
    static void DeleteSave();
    static void Backup();
    static void Restore();

    static const std::shared_ptr<CitySnapshot>& LastLoaded() { return _lastLoaded; }
    static void Reset() { _lastLoaded.reset(); }

private:
    static inline std::shared_ptr<CitySnapshot> _lastLoaded;
};

} // namespace maskfire
