/*
 * Measures a label's text, rounds it up, adds the margins, applies the limits and sizes the target
 * rectangle one axis at a time. SetText refits at once, while enabling only raises a flag that
 * LateUpdate consumes. Without a label or a target nothing is resized.
 */
#include "framework/ui/TextAutoSize.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

#include <cmath>

namespace maskfire {
namespace {

// Rounds up to an even number: 100.2 gives 102, and 102 stays.
float UpToEven(float value) {
    return std::ceil(value / 2.0f) * 2.0f;
}

float Limit(float value, float minimum, float maximum) {
    if (maximum > 0.0f && value > maximum) {
        return maximum;
    }
    if (minimum > 0.0f && value < minimum) {
        return minimum;
    }
    return value;
}

} // namespace

// The pointers still name the original's objects until RemapReferences runs. The pending refit is
// not copied; enabling the clone raises its own.
TextAutoSize::TextAutoSize(const TextAutoSize& other)
    : BaseBehaviour(other),
      _text(other._text),
      _targetRect(other._targetRect),
      _offset(other._offset),
      _minSize(other._minSize),
      _maxSize(other._maxSize),
      _renderQueue(other._renderQueue) {
    ReceiveEngineUpdates();
}

void TextAutoSize::RemapReferences(const ReferenceRemap& remap) {
    remap(_text);
    remap(_targetRect);
}

void TextAutoSize::Setup(UiText* text, RectTransform* targetRect, glm::vec2 offset, glm::vec2 minSize,
                         glm::vec2 maxSize) {
    _text = text;
    _targetRect = targetRect;
    _offset = offset;
    _minSize = minSize;
    _maxSize = maxSize;
}

std::string TextAutoSize::Text() const {
    return _text ? _text->Value() : std::string();
}

void TextAutoSize::SetText(std::string_view text) {
    if (_text) {
        _text->SetValue(text);
    }
    UpdateSize();
}

void TextAutoSize::UpdateSize() {
    if (!_text || !_targetRect) {
        return;
    }
    // The width limit goes into the measurement as well as the final clamp, so the height belongs
    // to text measured at that width; without a limit 0 is passed.
    const bool limited = _maxSize != glm::vec2(0.0f);
    glm::vec2 measured = _text->PreferredSize(limited && _maxSize.x > 0.0f ? _maxSize.x : 0.0f);
    measured = {UpToEven(measured.x), UpToEven(measured.y)};

    float width = measured.x;
    const RectTransform* label = _text->Rect();
    const Transform* labelParent = label ? label->Owner()->GetTransform().Parent() : nullptr;
    // For a label directly inside the target, its horizontal insets count as margins. A right
    // inset is negative, hence the absolute values: 100 measured with offsets 8 and -8 gives 116
    // before _offset is added.
    if (label && labelParent == &_targetRect->Owner()->GetTransform()) {
        width += std::abs(label->OffsetMin().x) + std::abs(label->OffsetMax().x);
    }
    width += _offset.x;
    const float height = measured.y + _offset.y;

    // Axis 0 is the width, axis 1 the height.
    _targetRect->SetSizeWithCurrentAnchors(0, Limit(width, _minSize.x, _maxSize.x));
    _targetRect->SetSizeWithCurrentAnchors(1, Limit(height, _minSize.y, _maxSize.y));
}

void TextAutoSize::Start() {
    BaseBehaviour::Start();
    if (_renderQueue != 0 && _text) {
        _text->DrawOrder = _renderQueue;
    }
}

void TextAutoSize::LateUpdate() {
    if (_isEnable) {
        // Cleared first, so one enabling causes one refit here; a SetText in between does not
        // cancel it.
        _isEnable = false;
        UpdateSize();
    }
}

} // namespace maskfire
