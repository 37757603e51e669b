#pragma once

#include "framework/tools/UsefulExtensionsMethods.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>

namespace maskfire::UIExtensionsMethods {

template <typename T>
requires std::is_base_of_v<Graphic, T> T& SetAlpha(T& element, float alpha) {
    element.Color.a = alpha;
    return element;
}

// Which way an element slides out of view, from its anchors.
Direction GetHideDirection(const RectTransform& rect);
glm::vec2 GetOutOffScreenDelta(const RectTransform& rect, Direction direction);
glm::vec3 GetOutOffScreenPos(const RectTransform& rect, Direction direction);

void AddCallback(EventTrigger& trigger, PointerEvent triggerType, std::function<void()> callback);

// Completes the element's running tweens, then shakes its position for 0.8 s (strength 10,
// vibrato 50, randomness 50, fading out).
TweenHandle ShakePosition(RectTransform& rect);

// "<color=#RRGGBB>" of a colour with components in 0..1.
std::string ToColorTag(glm::vec4 color);

template <typename T>
std::string ToColoredStr(const T& value, glm::vec4 color) {
    return fmt::format("{}{}</color>", ToColorTag(color), value);
}

} // namespace maskfire::UIExtensionsMethods
