#pragma once

namespace maskfire {

class TemplateSet;

// The on-screen joystick panel, made under the interface root when the window manager is first
// asked for it.
void BuildJoystickTemplates(TemplateSet& set);

} // namespace maskfire
