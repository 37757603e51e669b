/*
 * Turns a world point into a canvas position and shows a pooled number there. A call with a source
 * goes through StackOf, which finds or recycles that source's rows, and takes the lowest row that
 * IsUp reports as free. A pop-up returns to the pool by itself when its animation ends, without
 * telling this class, so a row is checked before it is relied on.
 */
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

PopupValue* PopupValueContainer::Show(PopupValueType popupValueType, glm::vec3 worldPos, double value,
                                      const void* source) {
    const Camera* camera = Camera::Main();
    const glm::vec2 screen = Screen::Size();
    // The screen size is a divisor below, so an empty screen ends the call here.
    if (!camera || screen.x <= 0.0f || screen.y <= 0.0f) {
        return nullptr;
    }
    const glm::vec3 point = camera->WorldToScreenPoint(worldPos);
    const glm::vec2 viewport = glm::vec2(point) / screen;
    const glm::vec2 canvas = _canvasRect ? _canvasRect->RectSize() : screen;
    // Moves the origin from the canvas corner to its centre: on a 1000 by 2000 canvas the viewport
    // point (0.5, 0.75) becomes (0, 500).
    const glm::vec2 pos = viewport * canvas - canvas * 0.5f;
    if (!source) {
        PopupValue* popup = Pool::Pop<PopupValue>(transform(), true);
        if (popup) {
            popup->Show(popupValueType, pos, value);
        }
        return popup;
    }

    SourceStack& stack = StackOf(source);
    int row = 0;
    while (row < STACK_ROWS && IsUp(stack, row)) {
        ++row;
    }
    if (row == STACK_ROWS) {
        // Non-null here: the loop has just found each row up, and a filled row means Newest has
        // been set.
        PopupValue* newest = stack.Rows[static_cast<size_t>(stack.Newest)].Get();
        if (newest->Type() == popupValueType) {
            newest->Add(value);
            return newest;
        }
        // After row 3 comes row 0. The number that stood there is not hidden; it plays to its end
        // without a row.
        row = (stack.Newest + 1) % STACK_ROWS; // another kind takes the oldest row's place
    }
    PopupValue* popup = Pool::Pop<PopupValue>(transform(), true);
    if (!popup) {
        return nullptr;
    }
    // Row 2, for example, stands 144 units above the projected point.
    popup->Show(popupValueType, pos + glm::vec2(0.0f, STACK_STEP * static_cast<float>(row)), value, source);
    // Without this, one element could count as up in two rows, since it now shows a number of this
    // same source.
    for (Ref<PopupValue>& held : stack.Rows) {
        if (held.Get() == popup) {
            held.Reset(); // back from the pool: it no longer holds its old row
        }
    }
    stack.Rows[static_cast<size_t>(row)] = Ref<PopupValue>(popup);
    stack.Newest = row;
    return popup;
}

bool PopupValueContainer::IsUp(const SourceStack& stack, int row) {
    const PopupValue* popup = stack.Rows[static_cast<size_t>(row)].Get();
    // A pooled element may since show a number of another unit.
    return popup && popup->IsShowing() && popup->Source() == stack.Source;
}

// Finds the stack of `source` or recycles the one with the smallest LastUse. Unused stacks stand
// at 0 and so go first. `source` must not be null, because that marks an unused stack.
PopupValueContainer::SourceStack& PopupValueContainer::StackOf(const void* source) {
    SourceStack* chosen = &_stacks.front();
    for (SourceStack& stack : _stacks) {
        if (stack.Source == source) {
            chosen = &stack;
            break;
        }
        if (stack.LastUse < chosen->LastUse) {
            chosen = &stack;
        }
    }
    if (chosen->Source != source) {
        *chosen = SourceStack{};
        chosen->Source = source;
    }
    chosen->LastUse = ++_uses;
    return *chosen;
}

} // namespace maskfire
