/*
 * Keeps one process at a time in a data folder by holding an exclusive flock on a file inside it.
 * The open descriptor in _fd is the lock: moves hand it over and Release gives it up.
 */
#include "platform/storage/DataDirLock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace maskfire {

DataDirLock::~DataDirLock() {
    Release();
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        Release();
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

bool DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    // A lock already held is dropped first, so a failed call leaves this object holding nothing.
    Release();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        error = fmt::format("the data folder {} can't be created: {}", dataDir.string(), ec.message());
        return false;
    }
    const std::filesystem::path file = dataDir / FILE_NAME;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("the data folder {} can't be written: {}", dataDir.string(), std::strerror(errno));
        return false;
    }
    // LOCK_NB makes a second run fail at once with EWOULDBLOCK and not wait for the first to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int code = errno;
        ::close(fd);
        error = code == EWOULDBLOCK
                    ? fmt::format("another maskfire is already running with the data folder {}", dataDir.string())
                    : fmt::format("the data folder {} can't be locked: {}", dataDir.string(), std::strerror(code));
        return false;
    }
    _fd = fd;
    return true;
}

void DataDirLock::Release() {
    // With -1 as the empty value, repeated calls and moved-from objects do nothing here.
    if (_fd >= 0) {
        ::flock(_fd, LOCK_UN);
        ::close(_fd);
        _fd = -1;
    }
}

} // namespace maskfire
