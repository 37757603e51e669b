/*
 * Hooks the resume button to a handler that calls Cheats::PauseGame and then closes the window.
 * The exit button is remapped for clones but gets no callback here.
 */
#include "game/ui/windows/PauseWindow.h"

#include "framework/ui/BaseButton.h"
#include "game/session/Cheats.h"
#include "platform/scene/Scene.h"

namespace maskfire {

void PauseWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_exit);
    remap(_resume);
}

void PauseWindow::Init() {
    if (_resume) {
        _resume->SetCallback([this] { OnPressedResume(); });
    }
    BaseWindow::Init();
}

void PauseWindow::OnPressedResume() {
    Cheats::PauseGame();
    Close();
}

} // namespace maskfire
