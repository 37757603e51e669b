/*
 * Polls the pointer once per update and drives a floating stick: a press shows it, holding moves
 * it, and release hides it.
 */
#include "framework/ui/JoystickPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiJoystick.h"

namespace maskfire {

JoystickPanel::JoystickPanel() {
    SetUpdatable(true);
}

JoystickPanel::JoystickPanel(const JoystickPanel& other) : BaseUI(other), _stick(other._stick) {}

void JoystickPanel::RemapReferences(const ReferenceRemap& remap) {
    BaseUI::RemapReferences(remap);
    remap(_stick);
}

void JoystickPanel::Init() {
    // A stick assigned beforehand wins over the search, which also covers inactive children.
    if (!_stick) {
        _stick = Owner()->GetScriptInChildren<UiJoystick>(true);
    }
    BaseUI::Init();
}

void JoystickPanel::UpdateMe(float deltaTime) {
    (void)deltaTime;
    if (!_stick || !Engine::Exists()) {
        return;
    }
    const Input& input = Engine::Current().GetInput();
    if (input.PointerDown()) {
        _stick->Show(input.PointerPosition());
    }
    if (input.PointerHeld() && _stick->IsShown()) {
        _stick->Follow(input.PointerPosition());
    }
    // Hiding comes last, so a press and release within one frame end with the stick hidden.
    // Checking the held state as well hides it even when no release was reported.
    if (input.PointerUp() || !input.PointerHeld()) {
        _stick->Hide();
    }
}

void JoystickPanel::Reset() {
    if (_stick) {
        _stick->Hide();
    }
}

} // namespace maskfire
