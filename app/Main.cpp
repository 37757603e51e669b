/*
 * Parses the command line and runs the app, unless parsing yields an exit code.
 */
#include "app/AppOptions.h"
#include "app/GameLoop.h"

int main(int argc, char** argv) {
    maskfire::AppOptions options;
    if (const auto exitCode = maskfire::ParseAppOptions(argc, argv, options)) {
        return *exitCode;
    }
    return maskfire::RunApp(options);
}
