#include "game/session/GameSave.h"

#include "framework/model/Models.h"
#include "game/combat/unit/UnitModel.h"
#include "platform/core/Log.h"
#include "platform/storage/StorageSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace maskfire {
namespace {

KeyValueStore* Store() {
    KeyValueStore* store = StorageSystem::CurrentStore();
    if (!store) {
        Log::Error("No key-value store: the snapshot can't be reached");
    }
    return store;
}

// Registered models are owned by the registry; the snapshot only points at them.
template <typename T>
std::shared_ptr<T> Borrowed(T* model) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), model);
}

std::shared_ptr<CitySnapshot> Read(const KeyValueStore& store, const char* key, std::string& error) {
    const auto text = store.Find(key);
    if (!text) {
        return nullptr;
    }
    JsonStatus status;
    std::optional<CitySnapshot> snapshot = CitySnapshot::FromText(*text, status);
    if (!snapshot) {
        error = status.Error();
        return nullptr;
    }
    return std::make_shared<CitySnapshot>(std::move(*snapshot));
}

// "20261224T011500Z": sorts in time order, and reads the same wherever the player is.
std::string FormatUtcStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

} // namespace

bool GameSave::Save() {
    CitySnapshot snapshot;
    snapshot.Time = LocalDateTime::Now();
    snapshot.Game = Borrowed(Models::Get<GameModel>());
    snapshot.Items = Borrowed(Models::Get<ItemsModel>());
    // A save in the middle of a level (a grenade thrown, the game closed) must not store a
    // running mask's boosts as the weapons' own values: loaded again they would never end.
    UnitModel* player = snapshot.Game ? snapshot.Game->Player() : nullptr;
    if (player) {
        player->SetMaskOnLoadout(false);
    }
    const bool saved = Save(snapshot);
    if (player) {
        player->SetMaskOnLoadout(true);
    }
    return saved;
}

bool GameSave::Save(CitySnapshot& snapshot) {
    KeyValueStore* store = Store();
    if (!store) {
        return false;
    }
    std::string text = snapshot.ToText();
    // The backup and the new snapshot go in one flush: the file holds both or neither.
    if (std::optional<std::string> previous = store->Find(KEY); previous && *previous != text) {
        store->SetString(KEY_BACKUP, *previous);
    }
    store->SetString(KEY, text);
    if (store->Flush()) {
        if (_unsaved) {
            Log::Info("Progress saved again after a failed save");
        }
        _unsaved = false;
        return true;
    }
    // The store keeps the changes pending: the next save point writes them with its own.
    _unsaved = true;
    Log::Error("Progress not saved ({}); it will be saved at the next save point", store->LastFlushError());
    SaveFailedEvent(store->LastFlushError());
    return false;
}

void GameSave::KeepDamaged(std::string_view text) {
    KeyValueStore* store = Store();
    if (!store) {
        return;
    }
    // "<prefix><UTC stamp>-<n>": keys sort in the order the texts were found, also within a second.
    const std::string stamped = std::string(KEY_DAMAGED) + FormatUtcStamp(std::chrono::system_clock::now()) + "-";
    int sequence = 1;
    for (const std::string& existing : store->KeysWithPrefix(stamped)) {
        sequence = std::max(sequence, std::atoi(existing.c_str() + stamped.size()) + 1);
    }
    const std::string key = fmt::format("{}{:03}", stamped, sequence);
    store->SetString(key, text);
    const std::vector<std::string> kept = store->KeysWithPrefix(KEY_DAMAGED);
    for (size_t i = 0; i + DAMAGED_KEPT < kept.size(); ++i) {
        store->DeleteKey(kept[i]);
    }
    Log::Warning("The saved text is kept under \"{}\"", key);
}

bool GameSave::Exists() {
    const KeyValueStore* store = Store();
    return store && store->HasKey(KEY);
}

bool GameSave::BackupExists() {
    const KeyValueStore* store = Store();
    return store && store->HasKey(KEY_BACKUP);
}

std::shared_ptr<CitySnapshot> GameSave::Load() {
    KeyValueStore* store = Store();
    if (!store || !store->HasKey(KEY)) {
        return nullptr;
    }
    const std::string text = store->GetString(KEY);
    JsonStatus status;
    std::optional<CitySnapshot> read = CitySnapshot::FromText(text, status);
    std::shared_ptr<CitySnapshot> snapshot;
    if (read) {
        snapshot = std::make_shared<CitySnapshot>(std::move(*read));
        if (!status.Warnings().empty()) {
            // One bad member neither freezes nor costs the save: it keeps its start value, and
            // the text as it was is kept for a look later.
            for (const std::string& warning : status.Warnings()) {
                Log::Warning("Saved snapshot: {}", warning);
            }
            KeepDamaged(text);
        }
    } else {
        Log::Error("The saved snapshot can't be read ({})", status.Error());
        KeepDamaged(text);
        // Kept aside above: the next save must not take it for the backup.
        store->DeleteKey(KEY);
        std::string backupError;
        snapshot = Read(*store, KEY_BACKUP, backupError);
        if (snapshot) {
            Log::Warning("Progress restored from the snapshot backup");
        } else if (!backupError.empty()) {
            Log::Error("The snapshot backup can't be read either ({})", backupError);
        }
    }
    store->Flush();
    if (snapshot) {
        _lastLoaded = snapshot;
    }
    return snapshot;
}

void GameSave::DeleteSave() {
    if (KeyValueStore* store = Store()) {
        store->DeleteKey(KEY);
        store->Flush();
    }
}

void GameSave::Backup() {
    KeyValueStore* store = Store();
    if (store && store->HasKey(KEY)) {
        store->SetString(KEY_BACKUP, store->GetString(KEY));
        store->Flush();
    }
}

void GameSave::Restore() {
    KeyValueStore* store = Store();
    if (store && store->HasKey(KEY_BACKUP)) {
        store->SetString(KEY, store->GetString(KEY_BACKUP));
        store->Flush();
    }
}

} // namespace maskfire
