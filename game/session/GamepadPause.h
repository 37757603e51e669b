#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// A game controller's Start button during a level: it presses the in-level window's pause button,
// and while the pause window is open its resume button.
// Elsewhere (the menu, the result screens, another window on top) it does nothing.
class GamepadPause : public BaseModel {
public:
    void Update(float deltaTime) override;
};

} // namespace maskfire
