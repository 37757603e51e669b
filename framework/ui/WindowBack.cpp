/*
 * A click raises Clicked first, then reaches the close button only if that is set and active in
 * the hierarchy.
 */
#include "framework/ui/WindowBack.h"

#include "framework/ui/BaseButton.h"
#include "platform/scene/GameObject.h"

namespace maskfire {

void WindowBack::OnClick() {
    Clicked();
    if (_closeWindowButton && _closeWindowButton->Owner()->ActiveInHierarchy()) {
        _closeWindowButton->OnClick();
    }
}

} // namespace maskfire
