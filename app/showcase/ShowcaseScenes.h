#pragma once

#include <cstdint>
#include <string_view>

namespace maskfire {

class Engine;

// The scenes `maskfire showcase` can show: what the engine draws, how its characters move,
// the interface framework over a scene, and a fight staged in the loaded game.
enum class ShowcaseScene : int32_t { World = 0, Motion = 1, Interface = 2, Fight = 3 };

bool ParseShowcaseScene(std::string_view name, ShowcaseScene& scene);

void BuildShowcaseScene(ShowcaseScene scene, Engine& engine);

} // namespace maskfire
