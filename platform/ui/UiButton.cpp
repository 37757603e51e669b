/*
 * Raises OnClick for a pointer click only if the button, its object and the resolved canvas groups
 * all allow interaction.
 */
#include "platform/ui/UiButton.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace maskfire {

bool UiButton::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(*Owner()).Interactable;
}

void UiButton::OnPointerClick(const PointerEventData& data) {
    (void)data;
    if (IsInteractable()) {
        OnClick.Invoke();
    }
}

} // namespace maskfire
