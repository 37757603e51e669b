#pragma once

namespace maskfire {

class Engine;

// The interface showcase over a small lit scene: a window that opens with its animation, a
// button that reacts to a click (the counter below it and a pulse), a slider driving a radial
// fill, and a title whose frame fits its text. Adds the tween and interface systems when the
// engine has none, and a camera when the scene has none.
void BuildUiShowcase(Engine& engine);

} // namespace maskfire
