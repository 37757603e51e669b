/*
 * Reactivates its own object after the base setup, because GameUI::Awake deactivates the windows
 * it finds.
 */
#include "framework/ui/HUDOverlayContainer.h"

#include "framework/tools/EngineExtensionMethods.h"

namespace maskfire {

void HUDOverlayContainer::Init() {
    BaseWindow::Init();
    EngineExtensionMethods::Activate(*Owner());
}

} // namespace maskfire
