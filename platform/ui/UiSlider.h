#pragma once

#include "platform/scene/Script.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSignal.h"

#include <memory>

namespace maskfire {

// A horizontal slider from left (MinValue) to right (MaxValue). The fill rectangle's right
// anchor and the handle's anchors follow the value; pressing or dragging on the slider's
// rectangle (or the fill's parent, when there is one) sets the value.
class UiSlider : public Script, public IPointerHandler {
public:
    UiSlider() = default;
    UiSlider(const UiSlider& other)
        : Script(other),
          MinValue(other.MinValue),
          MaxValue(other.MaxValue),
          WholeNumbers(other.WholeNumbers),
          Interactable(other.Interactable),
          FillRect(other.FillRect),
          HandleRect(other.HandleRect),
          _value(other._value) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    bool Interactable = true;
    RectTransform* FillRect = nullptr;
    RectTransform* HandleRect = nullptr;
    UiSignal<float> OnValueChanged;

    float Value() const { return _value; }
    // Clamps (and rounds for whole numbers); raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(MinValue + (MaxValue - MinValue) * normalized); }

    uint32_t HandledPointerEvents() const override { return PointerEvent::Down | PointerEvent::Drag; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    float Clean(float value) const;
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 screen);

    float _value = 0.0f;
};

} // namespace maskfire
