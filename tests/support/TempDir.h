#pragma once

#include <filesystem>

namespace maskfire::test {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The source tree (content/, fixtures), known to the tests through the build.
std::filesystem::path SourceDir();

} // namespace maskfire::test
