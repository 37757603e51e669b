#pragma once

namespace maskfire {

// The process-wide registries a run fills (models, pools, templates, resources, settings, the
// save, windows, tweens, the screen) emptied again, so a run, a test or a benchmark starts as a
// fresh process would and leaves nothing behind for the next.
void ResetRunState();

} // namespace maskfire
