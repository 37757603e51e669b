#pragma once

#include "app/AppOptions.h"

namespace maskfire {

// Runs the game (or the showcase) in a window when one can be had, headless otherwise, until
// the window closes, the frame limit is reached or the process is interrupted. The exit code.
int RunApp(const AppOptions& options);

} // namespace maskfire
