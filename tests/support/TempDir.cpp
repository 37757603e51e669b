/*
 * Creates and removes the tests' scratch directories and finds the source tree, falling back to
 * the working directory when the environment does not name it.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace maskfire::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "maskfire-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, which then holds the real
    // path.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    _path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failures without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("MASKFIRE_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

} // namespace maskfire::test
