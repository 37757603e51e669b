#pragma once

namespace maskfire {

class Scene;

// The lit scene behind the interface showcase: a floor, a few boxes and, when the scene has
// none, a camera looking down at them.
void BuildUiShowcaseScene(Scene& scene);

} // namespace maskfire
