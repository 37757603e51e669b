#pragma once

#include "platform/core/Engine.h"
#include "platform/render/DrawList2D.h"
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace maskfire {

class Canvas;
class Graphic;
class Input;

// Lays out the canvases, delivers pointer notifications from Input to the topmost element
// that accepts the pointer, and appends the interface to a DrawList2D each rendered frame.
// Canvases go in SortOrder, then in order of enabling; within a canvas, scene order (children
// over their parents). Hits are tested in reverse drawing order.
class UiSystem : public EngineSystem {
public:
    // A press that moves farther than this (pixels) before release starts a drag.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    UiSystem();

    // Layout and pointer notifications, after the scripts' Update.
    void Update(float deltaTime) override;
    // The draw list, after the scripts' LateUpdate, when the engine renders.
    void LateUpdate(float deltaTime) override;

    void ProcessPointer(const Input& input);
    // Rebuilds this system's own list (tests, tools); rendered frames append to the renderer's.
    void BuildDrawList();
    void AppendTo(DrawList2D& list);
    const DrawList2D& GetDrawList() const { return _drawList; }
    DrawList2D& GetDrawList() { return _drawList; }

    // The object of the topmost graphic under `screen` that catches pointer hits, or none.
    GameObject* Raycast(glm::vec2 screen);

    // The nearest object from `from` upward with an active script handling `event`.
    static GameObject* FindHandler(GameObject* from, PointerEvent event);

private:
    struct Element {
        Graphic* Target = nullptr;
        RectGeometry Geometry;
        float Alpha = 1.0f;
        bool BlocksRaycasts = true;
    };

    void Collect();
    void Walk(GameObject& object, const RectGeometry& parent, CanvasGroup::State group, bool underWorldCanvas);
    GameObject* RaycastCollected(glm::vec2 screen) const;
    static void Send(GameObject* target, PointerEvent event, const PointerEventData& data);

    std::vector<Element> _elements;
    std::vector<Canvas*> _canvases;
    DrawList2D _drawList;

    Ref<GameObject> _hovered;
    Ref<GameObject> _pressed;
    Ref<GameObject> _pressHit; // the object hit by the press: its release goes up from there
    Ref<GameObject> _clickTarget;
    Ref<GameObject> _dragTarget;
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _lastPosition{0.0f};
    bool _held = false;
    bool _dragging = false;
};

} // namespace maskfire
