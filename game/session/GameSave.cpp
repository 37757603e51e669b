#include "game/session/GameSave.h"

#include "framework/model/Models.h"
#include "platform/core/Log.h"
#include "platform/storage/StorageSystem.h"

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

} // namespace

void GameSave::Save() {
    CitySnapshot snapshot;
    snapshot.Time = LocalDateTime::Now();
    snapshot.Game = Borrowed(Models::Get<GameModel>());
    snapshot.Items = Borrowed(Models::Get<ItemsModel>());
    Save(snapshot);
}

void GameSave::Save(CitySnapshot& snapshot) {
    if (KeyValueStore* store = Store()) {
        store->SetString(KEY, snapshot.ToText());
        store->Flush();
    }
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
    std::string error;
    std::shared_ptr<CitySnapshot> snapshot = Read(*store, KEY, error);
    if (!snapshot) {
        Log::Error("The saved snapshot can't be read ({}); it is kept under \"{}\"", error, KEY_DAMAGED);
        store->SetString(KEY_DAMAGED, store->GetString(KEY));
        store->Flush();
        std::string backupError;
        snapshot = Read(*store, KEY_BACKUP, backupError);
        if (snapshot) {
            Log::Warning("Progress restored from the snapshot backup");
        } else if (!backupError.empty()) {
            Log::Error("The snapshot backup can't be read either ({})", backupError);
        }
    }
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
