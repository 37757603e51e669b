#pragma once

#include "platform/storage/KeyValueStore.h"

#include <filesystem>
#include <memory>

namespace maskfire {

// The player's key-value store of this run, in the data directory. Saves and settings go
// through it; the app opens it before the game starts and closes it after the last frame.
class GameStorage {
public:
    static void Open(const std::filesystem::path& dataDir);
    static void Close();
    static bool IsOpen();
    // The open store. Without one (a unit test that opened none) a store in a fresh temporary
    // file is opened, so the game never writes into a player's real data by accident.
    static KeyValueStore& Store();

private:
    static std::unique_ptr<KeyValueStore>& Current();
};

} // namespace maskfire
