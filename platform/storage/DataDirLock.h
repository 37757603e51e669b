#pragma once

#include <filesystem>
#include <string>

namespace maskfire {

// Held for a whole run, so that two games never share one data directory: the second would
// read a snapshot the first is about to overwrite. The lock is the operating system's, on a
// file in the directory; it goes with the process, so a crash leaves nothing to clean up.
class DataDirLock {
public:
    static constexpr const char* FILE_NAME = "maskfire.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Creates the directory when needed and takes the lock. False, with a message for the
    // player in `error`, when the directory can't be written or another run holds it.
    bool Acquire(const std::filesystem::path& dataDir, std::string& error);
    void Release();
    bool Held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace maskfire
