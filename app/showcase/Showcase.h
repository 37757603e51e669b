#pragma once

namespace maskfire {

class Engine;

// A small lit scene that shows what the engine draws: a walled floor, capsule characters with
// blob shadows, a muzzle flash, an explosion, a bullet trail, an aim line, world-space health
// bars and a screen-space panel with text and icons, seen from above at portrait aspect.
// Works headless too (nothing is drawn then). The explosion repeats every 90 frames and is at
// its height in frames 30 to 60 of each round (a screenshot at frame 40 shows everything).
void BuildShowcase(Engine& engine);

} // namespace maskfire
