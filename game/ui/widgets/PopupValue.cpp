/*
 * Shows one pooled floating number from its first frame to its return to the pool. Show stores the
 * kind, number and source, then writes the text, shifts, tilts and places the element and starts
 * its animation. Add raises the stored number and runs the same steps without moving the element.
 * When the animation ends, its callback runs Hide, which clears the state that callers test and
 * hands the element back.
 */
#include "game/ui/widgets/PopupValue.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/MathExtensionMethods.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <iterator>

namespace maskfire {
namespace {

constexpr glm::vec4 DAMAGE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 BLOCK_COLOR{0.6f, 0.6f, 0.6f, 1.0f};
constexpr float RISE = 200.0f;
constexpr float END_SCALE = 0.7f;

} // namespace

PopupValue::~PopupValue() {
    // The sequence's completion callback holds a bare `this`, so it must not outlive the object.
    _sequence.Kill();
}

void PopupValue::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_text);
}

void PopupValue::Show(PopupValueType popupValueType, glm::vec2 pos, double value, const void* source) {
    _type = popupValueType;
    _value = value;
    _source = source;
    // The random draws come in the order scale, sideways shift, tilt. Add takes them in the same
    // order, so a change here has to be matched there.
    const glm::vec3 scale = ShowValue();
    const int dx = Random::Range(-75, 75);
    Tilt();
    // With `pos` (100, 50) and a shift of -30 the number stands at (70, 250).
    PlaceAtPos({pos.x + static_cast<float>(dx), pos.y + RISE});
    Animate(scale);
    EngineExtensionMethods::Activate(*Owner());
}

void PopupValue::Add(double value) {
    // Once Hide has run, the element belongs to the pool, so a late call changes no number and
    // takes no random draws.
    if (!_showing) {
        return;
    }
    _value += value;
    const glm::vec3 scale = ShowValue();
    // The number stays where it stands, but takes the draws of a new one: the run's random
    // numbers must not depend on how its pop-ups are laid out.
    (void)Random::Range(-75, 75);
    Tilt();
    Animate(scale);
}

void PopupValue::Tilt() {
    Transform& t = *transform();
    glm::vec3 euler = t.LocalEulerAngles();
    // The draw is added to the present angle, so an Add partway through the turn back tilts from
    // what is left: 4 degrees left and a draw of 10 give 14.
    euler.z += Random::Range(-_setup.Rotation, _setup.Rotation);
    t.SetLocalEulerAngles(euler);
}

glm::vec3 PopupValue::ShowValue() {
    glm::vec3 scale = transform()->LocalScale();
    char buffer[32];
    switch (_type) {
        case PopupValueType::Damage:
        case PopupValueType::BlockDamage: {
            if (_text) {
                _text->Color = _type == PopupValueType::Damage ? DAMAGE_COLOR : BLOCK_COLOR;
                // The minus sign comes from here: damage is passed in as a positive amount. The
                // buffer is not null-terminated, so the view's length comes from the end pointer.
                const auto end =
                    fmt::format_to_n(buffer, std::size(buffer), "{}", -MathExtensionMethods::ShownHundredths(_value))
                        .out;
                _text->SetValue(std::string_view(buffer, static_cast<size_t>(end - buffer)));
            }
            // One draw serves all three axes, so the number keeps its proportions: a start scale
            // of 1 and a draw of 0.15 give 1.15.
            scale = _setup.StartScale + glm::vec3(Random::Range(0.0f, _setup.RandomizeScale));
            break;
        }
        case PopupValueType::Heal: {
            if (_text) {
                _text->Color = _setup.HealColor;
                const auto end =
                    fmt::format_to_n(buffer, std::size(buffer), "+{}", MathExtensionMethods::ShownHundredths(_value))
                        .out;
                _text->SetValue(std::string_view(buffer, static_cast<size_t>(end - buffer)));
            }
            scale = _setup.StartScale + glm::vec3(Random::Range(0.0f, _setup.RandomizeScale) + 0.1f);
            break;
        }
        // These kinds keep the text and the current scale and take no scale draw.
        case PopupValueType::Soft:
        case PopupValueType::None: break;
    }
    return scale;
}

void PopupValue::Animate(glm::vec3 scale) {
    Transform& t = *transform();
    t.SetLocalScale(scale);
    // A sequence still running would go on turning and scaling the same transform, and its end
    // would hide the number too early.
    _sequence.Kill();
    TweenService& tweens = TweenService::Instance();
    _sequence = tweens.Sequence();
    // Both tweens run side by side; a start scale of 1.2 ends at 0.84.
    _sequence.Append(tweens.Rotate(t, glm::vec3(0.0f), _setup.Time).SetEase(Ease::InBack))
        .Join(tweens.Scale(t, scale * END_SCALE, _setup.Time).SetEase(Ease::InBack))
        .OnComplete([this] { Hide(); });
    _showing = true;
}

void PopupValue::Hide() {
    _sequence.Kill();
    // Cleared before the push, so that the element counts as down by the time the pool can hand it
    // out again.
    _showing = false;
    _source = nullptr;
    Pool::PushToPool<PopupValue>(this);
}

void PopupValue::PlaceAtPos(glm::vec2 pos) {
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetAnchoredPosition(pos);
    }
}

void PopupValue::PlaceAtDefaultPos() {
    PlaceAtPos(_setup.DefaultPos);
}

} // namespace maskfire
