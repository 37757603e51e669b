#pragma once

namespace maskfire {

class Engine;

// A small lit scene that shows what the engine draws: a walled floor, capsule characters with
// blob shadows, a muzzle flash, an explosion, a bullet trail, an aim line, world-space health
// bars and a screen-space panel with text and icons, seen from above at portrait aspect.
// Works headless too (nothing is drawn then). Frame 30 or later shows every effect.
void BuildShowcase(Engine& engine);

} // namespace maskfire
