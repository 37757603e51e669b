#pragma once

#include <string_view>
#include <vector>

namespace maskfire {

class GameObject;
class Scene;

// The game's interface tree: a screen canvas at the root with the window manager and its
// default window animation; below it every screen, copied from its registered template in
// drawing order (later screens draw over earlier ones), and the overlay layer on top.
namespace GameInterface {

// The screens in drawing order. A new screen adds its template family and one line here.
std::vector<std::string_view> ScreenNames();

// The root of the interface tree with the window manager; screens are added later.
GameObject& CreateRoot(Scene& scene);
// Copies every screen under the root and adds the overlay layer; the window manager finds
// them afterwards (GameUI::FindNewPanels). Missing templates are logged and skipped.
void AddScreens();

} // namespace GameInterface
} // namespace maskfire
