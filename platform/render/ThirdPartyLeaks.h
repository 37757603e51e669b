#pragma once

namespace maskfire {

// The GL driver (Mesa) and SDL keep a few small allocations until the process ends, and the
// driver is unloaded before the leak check runs. This keeps the driver resident so its frames
// can be named, and tells the leak checker about those known, bounded cases. Called when a GL
// context or the audio device is made; a no-op otherwise.
void KeepDriverLeaksAccountable();

} // namespace maskfire
