/*
 * Turns pointer positions and assigned numbers into one stored value, and moves the fill and the
 * handle to match it. Pointer input runs through SetFromPointer to SetNormalizedValue and on to
 * SetValue, the path that raises OnValueChanged.
 */
#include "platform/ui/UiSlider.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace maskfire {

void UiSlider::RemapReferences(const ReferenceRemap& remap) {
    remap(FillRect);
    remap(HandleRect);
}

float UiSlider::Clean(float value) const {
    // std::clamp needs its lower bound first; sorting the limits lets MinValue exceed MaxValue,
    // for a slider that counts down.
    const float low = std::min(MinValue, MaxValue);
    const float high = std::max(MinValue, MaxValue);
    value = std::clamp(value, low, high);
    return WholeNumbers ? std::round(value) : value;
}

void UiSlider::SetValue(float value) {
    const float cleaned = Clean(value);
    if (cleaned == _value) {
        // The limits may have changed since the last call, which moves the handle even at an equal
        // value.
        UpdateVisuals();
        return;
    }
    _value = cleaned;
    UpdateVisuals();
    OnValueChanged.Invoke(_value);
}

void UiSlider::SetValueWithoutNotify(float value) {
    _value = Clean(value);
    UpdateVisuals();
}

float UiSlider::NormalizedValue() const {
    const float range = MaxValue - MinValue;
    // Equal limits would divide by zero. With limits 2 and 6, a value of 5 gives 3 / 4 = 0.75.
    return std::abs(range) < 1e-9f ? 0.0f : (_value - MinValue) / range;
}

void UiSlider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (FillRect) {
        FillRect->SetAnchors({0.0f, 0.0f}, {n, 1.0f});
    }
    if (HandleRect) {
        HandleRect->SetAnchors({n, 0.0f}, {n, 1.0f});
    }
}

void UiSlider::SetFromPointer(glm::vec2 screen) {
    if (!Interactable || !CanvasGroup::Resolve(*Owner()).Interactable) {
        return;
    }
    // The fill's own width follows the value, so its parent is measured instead.
    const RectTransform* area = FillRect ? FillRect->ParentRect() : nullptr;
    if (!area) {
        area = Owner()->GetScript<RectTransform>();
    }
    if (!area) {
        return;
    }
    const RectGeometry geometry = area->Geometry();
    glm::vec2 local;
    if (!geometry.ScreenToLocal(screen, local) || geometry.Size.x <= 0.0f) {
        return;
    }
    const Rect2D rect = geometry.LocalRect();
    SetNormalizedValue(std::clamp((local.x - rect.Min.x) / geometry.Size.x, 0.0f, 1.0f));
}

void UiSlider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data.Position);
}

void UiSlider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data.Position);
}

} // namespace maskfire
