/*
 * Stamps the shared interaction frame on each pointer event and keeps one shared item under the
 * pointer. Press time is stored per item, and the release compares against it to decide on a tap.
 */
#include "framework/ui/InteractableUIItem.h"

#include "platform/core/Engine.h"

namespace maskfire {
namespace {
int64_t Frame() {
    return Engine::Exists() ? Engine::Current().GetClock().FrameCount() : 0;
}
} // namespace

int64_t InteractableUIItem::LastInteractionFrame = 0;
InteractableUIItem* InteractableUIItem::_currentOverlapped = nullptr;

void InteractableUIItem::OnPointerEnter(const PointerEventData& data) {
    (void)data;
    LastInteractionFrame = Frame();
    _currentOverlapped = this;
}

void InteractableUIItem::OnPointerExit(const PointerEventData& data) {
    (void)data;
    Leave();
}

void InteractableUIItem::Leave() {
    LastInteractionFrame = Frame();
    // If another item was entered before this one was left, the newer item stays current.
    if (_currentOverlapped == this) {
        _currentOverlapped = nullptr;
    }
}

void InteractableUIItem::OnPointerDown(const PointerEventData& data) {
    (void)data;
    LastInteractionFrame = Frame();
    _downTime = Engine::Current().GetClock().Time();
}

void InteractableUIItem::OnPointerUp(const PointerEventData& data) {
    (void)data;
    LastInteractionFrame = Frame();
    PointerDown();
    // A press of 0.3 seconds is a tap, one of 0.5 is not.
    if (Engine::Current().GetClock().Time() - _downTime < CLICK_TIME) {
        OnTapped();
    }
}

void InteractableUIItem::ResetStatics() {
    _currentOverlapped = nullptr;
    LastInteractionFrame = 0;
}

} // namespace maskfire
