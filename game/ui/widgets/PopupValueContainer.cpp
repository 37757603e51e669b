#include "game/ui/widgets/PopupValueContainer.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Pool.h"
#include "game/ui/widgets/PopupValue.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace maskfire {

void PopupValueContainer::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_canvasRect);
}

void PopupValueContainer::Init() {
    Pool::Spawn<PopupValue>(POOLED_POPUPS);
    BaseWindow::Init();
    EngineExtensionMethods::Activate(*Owner());
}

void PopupValueContainer::Show(PopupValueType popupValueType, glm::vec3 worldPos, double value) {
    const Camera* camera = Camera::Main();
    const glm::vec2 screen = Screen::Size();
    if (!camera || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    const glm::vec3 point = camera->WorldToScreenPoint(worldPos);
    const glm::vec2 viewport = glm::vec2(point) / screen;
    const glm::vec2 canvas = _canvasRect ? _canvasRect->RectSize() : screen;
    const glm::vec2 pos = viewport * canvas - canvas * 0.5f;
    if (PopupValue* popup = Pool::Pop<PopupValue>(transform(), true)) {
        popup->Show(popupValueType, pos, value);
    }
}

} // namespace maskfire
