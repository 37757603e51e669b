#pragma once

#include "framework/ui/BaseUI.h"

#include <memory>

namespace maskfire {

class UiJoystick;

// The on-screen joystick panel: while it is open, a press shows the stick where the finger went
// down and the knob follows the finger until it lifts. It shows the steering and nothing reads
// it back: the input model steers from the pointer itself.
class JoystickPanel : public BaseUI {
public:
    JoystickPanel();
    JoystickPanel(const JoystickPanel& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetStick(UiJoystick* stick) { _stick = stick; }
    UiJoystick* Stick() const { return _stick; }

    void Init() override;
    void UpdateMe(float deltaTime) override;
    // A closed panel forgets the press.
    void Reset() override;

private:
    UiJoystick* _stick = nullptr;
};

} // namespace maskfire
