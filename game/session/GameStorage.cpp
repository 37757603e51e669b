/*
 * Holds the single key-value store of the run and flushes it before letting it go. When nothing
 * was opened, Store opens one in a temporary directory named after the process id, so two
 * processes running at once use different directories.
 */
#include "game/session/GameStorage.h"

#include "platform/core/Log.h"

#include <unistd.h>

namespace maskfire {

std::unique_ptr<KeyValueStore>& GameStorage::Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

void GameStorage::Open(const std::filesystem::path& dataDir) {
    Current() = std::make_unique<KeyValueStore>(KeyValueStore::OpenInDataDir(dataDir));
}

void GameStorage::Close() {
    // Closing twice, or before anything was opened, does nothing.
    if (Current()) {
        Current()->Flush();
        Current().reset();
    }
}

bool GameStorage::IsOpen() {
    return Current() != nullptr;
}

KeyValueStore& GameStorage::Store() {
    if (!Current()) {
        const auto dir = std::filesystem::temp_directory_path() / ("maskfire-store-" + std::to_string(getpid()));
        Log::Warning("No store opened; using {}", dir.string());
        Open(dir);
    }
    return *Current();
}

} // namespace maskfire
