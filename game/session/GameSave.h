#pragma once

#include "framework/tools/Event.h"
#include "game/session/CitySnapshot.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace maskfire {

// Writes and reads the player's progress as one snapshot in the key-value store.
class GameSave {
public:
    static constexpr const char* KEY = "snapshot";
    // The snapshot as it was before the last overwrite, read when the snapshot is unreadable.
    static constexpr const char* KEY_BACKUP = "snapshot_backup";
    // Unreadable snapshots (and ones with values that were not taken) are kept under this prefix
    // and the UTC time they were found, so that no saved text is ever lost; the newest few stay.
    static constexpr const char* KEY_DAMAGED = "snapshot_damaged_";
    static constexpr size_t DAMAGED_KEPT = 5;

    // A snapshot of the registered game and items models, saved now. False when it did not
    // reach the file: SaveFailedEvent is raised, the state is kept, and the next save retries.
    static bool Save();
    static bool Save(CitySnapshot& snapshot);
    static bool Exists();
    static bool BackupExists();
    // The stored snapshot, or none when there is none. An unreadable one is reported, kept
    // under a KEY_DAMAGED key, and the backup is read instead when there is a readable one.
    static std::shared_ptr<CitySnapshot> Load();
    static void DeleteSave();
    static void Backup();
    static void Restore();

    // True while the last save has not reached the file.
    static bool Unsaved() { return _unsaved; }
    // Raised with the store's error each time a save does not reach the file.
    static inline Event<const std::string&> SaveFailedEvent;

    static const std::shared_ptr<CitySnapshot>& LastLoaded() { return _lastLoaded; }
    static void Reset() {
        _lastLoaded.reset();
        _unsaved = false;
        SaveFailedEvent.Clear();
    }

private:
    static void KeepDamaged(std::string_view text);

    static inline std::shared_ptr<CitySnapshot> _lastLoaded;
    static inline bool _unsaved = false;
};

} // namespace maskfire
