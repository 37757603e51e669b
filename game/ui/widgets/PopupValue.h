#pragma once

#include "framework/ui/BaseUIBehaviour.h"
#include "game/ui/widgets/PopupValueType.h"
#include "platform/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace maskfire {

class UiText;

// A floating number over a unit (damage, heal): it tilts, rises above the point, springs back
// and shrinks, then goes back to the pool.
class PopupValue : public BaseUIBehaviour {
public:
    // Scene data.
    struct Setup {
        glm::vec2 DefaultPos{0.0f};
        glm::vec3 StartScale{1.0f};
        float RandomizeScale = 0.0f;
        float Rotation = 0.0f; // degrees
        float Time = 0.5f;     // seconds
        glm::vec4 HealColor{0.3f, 1.0f, 0.4f, 1.0f};
    };

    PopupValue() = default;
    PopupValue(const PopupValue& other) : BaseUIBehaviour(other), _setup(other._setup), _text(other._text) {}
    ~PopupValue() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetSetup(const Setup& setup) { _setup = setup; }
    void SetText(UiText* text) { _text = text; }
    const Setup& GetSetup() const { return _setup; }
    UiText* Text() const { return _text; }

    // `pos` in canvas units from the canvas centre; `source` is what the number is about.
    void Show(PopupValueType popupValueType, glm::vec2 pos, double value, const void* source = nullptr);
    // Adds to the number still up and plays its punch again, where it stands.
    void Add(double value);
    // Stops the animation and gives the element back to the pool.
    void Hide();
    bool IsShowing() const { return _showing; }
    PopupValueType Type() const { return _type; }
    double Value() const { return _value; }
    const void* Source() const { return _source; }
    void PlaceAtPos(glm::vec2 pos);
    void PlaceAtDefaultPos();

private:
    // Writes the number in its kind's look; the scale it starts its animation from.
    glm::vec3 ShowValue();
    void Tilt();
    void Animate(glm::vec3 scale);

    Setup _setup;
    UiText* _text = nullptr;
    SequenceHandle _sequence;
    glm::vec2 _targetPosition{0.0f}; // not used
    PopupValueType _type = PopupValueType::None;
    double _value = 0.0;
    const void* _source = nullptr;
    bool _showing = false;
};

} // namespace maskfire
