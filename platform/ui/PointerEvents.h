#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace maskfire {

class GameObject;

// What the interface system passes with every pointer notification (screen pixels).
struct PointerEventData {
    glm::vec2 Position{0.0f};
    glm::vec2 PressPosition{0.0f};
    glm::vec2 Delta{0.0f};
    GameObject* PointerPress = nullptr; // the object that received the press
    bool Dragging = false;
};

enum class PointerEvent : uint32_t {
    Enter = 1u << 0,
    Exit = 1u << 1,
    Down = 1u << 2,
    Up = 1u << 3,
    Click = 1u << 4,
    BeginDrag = 1u << 5,
    Drag = 1u << 6,
    EndDrag = 1u << 7,
};

constexpr uint32_t operator|(PointerEvent a, PointerEvent b) {
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b);
}
constexpr uint32_t operator|(uint32_t a, PointerEvent b) {
    return a | static_cast<uint32_t>(b);
}

// Implemented by scripts that want pointer notifications. A notification goes to the scripts
// on the topmost hit object, or on its nearest ancestor that handles that kind of event.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // Bit set of PointerEvent values this handler answers.
    virtual uint32_t HandledPointerEvents() const = 0;

    virtual void OnPointerEnter(const PointerEventData& data) { (void)data; }
    virtual void OnPointerExit(const PointerEventData& data) { (void)data; }
    virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
    virtual void OnPointerUp(const PointerEventData& data) { (void)data; }
    virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
    virtual void OnBeginDrag(const PointerEventData& data) { (void)data; }
    virtual void OnDrag(const PointerEventData& data) { (void)data; }
    virtual void OnEndDrag(const PointerEventData& data) { (void)data; }
};

} // namespace maskfire
