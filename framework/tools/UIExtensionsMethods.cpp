/*
 * Works out which way and how far an interface element must move to leave the screen, and adds
 * pointer callbacks, a position shake and rich-text colour tags. The off-screen helpers build on
 * each other: the position comes from the delta, and the delta takes its direction from the
 * anchors when the caller passes None. The shake runs on the shared tween service and ends where
 * the element started.
 */
#include "framework/tools/UIExtensionsMethods.h"

#include "framework/tools/MathExtensionMethods.h"
#include "framework/tools/Random.h"
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>

namespace maskfire::UIExtensionsMethods {
namespace {

bool Equal(float a, float b) {
    return MathExtensionMethods::EqualTo(a, b, MathExtensionMethods::PRECISION);
}

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The order of the tests settles elements that touch several edges. A bottom strip with anchors
// (0, 0) to (1, 0) and a full stretch (0, 0) to (1, 1) both give Down, while (0, 0.5) to (0, 0.5)
// gives Left. Anchors that touch no edge give None.
Direction GetHideDirection(const RectTransform& rect) {
    const glm::vec2 min = rect.AnchorMin();
    const glm::vec2 max = rect.AnchorMax();
    if (Equal(min.x, 0.0f)) {
        return Equal(min.x, min.y) ? Direction::Down : Direction::Left;
    }
    if (Equal(min.y, 0.0f)) {
        return Direction::Down;
    }
    if (Equal(max.x, 1.0f)) {
        return Direction::Right;
    }
    if (Equal(max.y, 1.0f)) {
        return Direction::Up;
    }
    return Direction::None;
}

glm::vec2 GetOutOffScreenDelta(const RectTransform& rect, Direction direction) {
    if (direction == Direction::None) {
        direction = GetHideDirection(rect);
    }
    const glm::vec2 size = rect.RectSize();
    // The offset plus the full size along the chosen axis: with anchored y 30 and height 100, Down
    // gives (0, -130). If the anchors gave None as well, ToVec2 returns zero and the element stays
    // put.
    const float distance = UsefulExtensionsMethods::IsVertical(direction)
                               ? std::abs(rect.AnchoredPosition().y) + size.y
                               : std::abs(rect.AnchoredPosition().x) + size.x;
    return UsefulExtensionsMethods::ToVec2(direction) * distance;
}

glm::vec3 GetOutOffScreenPos(const RectTransform& rect, Direction direction) {
    const glm::vec3 local = rect.LocalPosition();
    const glm::vec2 delta = GetOutOffScreenDelta(rect, direction);
    return {local.x + delta.x, local.y + delta.y, local.z};
}

void AddCallback(EventTrigger& trigger, PointerEvent triggerType, std::function<void()> callback) {
    auto entry = std::find_if(trigger.Entries.begin(), trigger.Entries.end(),
                              [triggerType](const EventTrigger::Entry& e) { return e.Type == triggerType; });
    if (entry == trigger.Entries.end()) {
        trigger.Entries.push_back({triggerType, {}});
        // Adding an entry may reallocate the vector, so the iterator has to be taken again.
        entry = trigger.Entries.end() - 1;
    }
    entry->Listeners.push_back([callback = std::move(callback)](const PointerEventData&) { callback(); });
}

TweenHandle ShakePosition(RectTransform& rect) {
    constexpr float DURATION = 0.8f;
    constexpr float STRENGTH = 10.0f;
    constexpr int VIBRATO = 50;
    constexpr float RANDOMNESS = 50.0f;
    TweenService& tweens = TweenService::Instance();
    Transform* transform = rect.GetTransform();
    // This must come before origin is read, or a shake started during another tween would take a
    // displaced point as its rest position.
    tweens.Kill(transform, true);

    // One direction per shake, each turned from the last by up to RANDOMNESS degrees.
    const glm::vec2 origin = rect.AnchoredPosition();
    const int shakes = std::max(1, static_cast<int>(VIBRATO * DURATION));
    auto offsets = std::make_shared<std::vector<glm::vec2>>();
    offsets->reserve(static_cast<size_t>(shakes) + 1);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < shakes; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(shakes);
        // A half turn plus or minus 50 degrees, so successive offsets point to roughly opposite
        // sides.
        angle += 180.0f + Random::Range(-RANDOMNESS, RANDOMNESS);
        const float radians = glm::radians(angle);
        offsets->push_back(glm::vec2(std::cos(radians), std::sin(radians)) * STRENGTH * fade);
    }
    offsets->push_back(glm::vec2(0.0f));

    Ref<RectTransform> target(&rect);
    return tweens
        .Float(
            0.0f, static_cast<float>(shakes), DURATION,
            [target, origin, offsets](float at) {
                RectTransform* alive = target.Get();
                if (!alive) {
                    return;
                }
                // The table holds 40 shakes and a closing zero. When the tween reaches 40 the
                // index is capped at 41 - 2 = 39, which keeps index + 1 in range, and the blend of
                // 1 lands exactly on origin.
                const size_t index = std::min(static_cast<size_t>(at), offsets->size() - 2);
                const float blend = at - static_cast<float>(index);
                alive->SetAnchoredPosition(origin + glm::mix((*offsets)[index], (*offsets)[index + 1], blend));
            },
            transform)
        .SetEase(Ease::Linear);
}

std::string ToColorTag(glm::vec4 color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>", Channel(color.r), Channel(color.g), Channel(color.b));
}

} // namespace maskfire::UIExtensionsMethods
