#pragma once

#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"

#include <filesystem>

namespace maskfire {

// The run's key-value store as an engine service, so the game reaches it without wiring:
//     engine.AddSystem(std::make_unique<StorageSystem>(dataDir));
//     KeyValueStore* store = StorageSystem::CurrentStore();
// Nothing is flushed implicitly: the game flushes when it saves.
class StorageSystem : public EngineSystem {
public:
    explicit StorageSystem(const std::filesystem::path& dataDir) : _store(KeyValueStore::OpenInDataDir(dataDir)) {}

    KeyValueStore& Store() { return _store; }

    // The store of the current engine's StorageSystem, or none.
    static KeyValueStore* CurrentStore() {
        if (!Engine::Exists()) {
            return nullptr;
        }
        StorageSystem* system = Engine::Current().GetSystem<StorageSystem>();
        return system ? &system->Store() : nullptr;
    }

private:
    KeyValueStore _store;
};

} // namespace maskfire
