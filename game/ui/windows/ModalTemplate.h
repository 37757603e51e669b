#pragma once

#include <glm/vec2.hpp>

namespace maskfire {

class GameObject;
class TemplateSet;

// The top of a modal window's template: a dimmed full-screen back that catches the pointer, and
// the framed "Window" of `frameSize` (returned in `frame`) the scale animation plays on.
GameObject& ModalRoot(TemplateSet& set, const char* name, glm::vec2 frameSize, GameObject*& frame);

} // namespace maskfire
