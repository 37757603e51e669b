#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; keep the console quiet.
    maskfire::Log::SetLevel(maskfire::LogLevel::Off);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MASKFIRE_SOURCE_DIR", MASKFIRE_TEST_SOURCE_DIR, 0);
    setenv("MASKFIRE_BINARY", MASKFIRE_TEST_BINARY, 0);
    return RUN_ALL_TESTS();
}
