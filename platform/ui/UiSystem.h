#pragma once

#include "platform/core/Engine.h"
#include "platform/render/DrawList2D.h"
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerCover.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace maskfire {

class Canvas;
class Graphic;
class Input;

// Lays out the canvases, delivers pointer notifications from Input to the topmost element
// that accepts the pointer, and appends the interface to the frame's screen draw list each
// rendered frame (the renderer draws it and clears it). On rendered frames the list is cleared
// at the systems' update, so whatever goes on top of the interface appends in a later late
// update (house ads) and nothing piles up without a renderer.
// Canvases go in SortOrder, then in order of enabling; within a canvas, scene order (children
// over their parents), except where graphics ask for a DrawOrder. Hits are tested in reverse
// drawing order.
class UiSystem : public EngineSystem {
public:
    // A press that moves farther than this (pixels) before release starts a drag.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    UiSystem();
    ~UiSystem() override;

    // Layout and pointer notifications, after the scripts' Update.
    void Update(float deltaTime) override;
    // The draw list, after the scripts' LateUpdate, when the engine renders.
    void LateUpdate(float deltaTime) override;

    void ProcessPointer(const Input& input);
    // Clears the screen list and draws the interface into it now (tests, tools).
    void BuildDrawList();
    void AppendTo(DrawList2D& list);
    // The frame's screen draw list.
    static DrawList2D& GetDrawList();

    // The object of the topmost graphic under `screen` that catches pointer hits, or none.
    GameObject* Raycast(glm::vec2 screen);
    // Every object whose graphic under `screen` catches pointer hits, topmost first, into `hits`
    // (cleared first; a kept vector does not allocate once it has grown). Returns the count.
    size_t RaycastAll(glm::vec2 screen, std::vector<GameObject*>& hits);

    // The nearest object from `from` upward with an active script handling `event`.
    static GameObject* FindHandler(GameObject* from, PointerEvent event);

    // What lies over the interface and takes the pointer first (none: nothing). It must outlive
    // the interface's pointer handling or be cleared before it goes.
    void SetCover(const PointerCover* cover) { _cover = cover; }

private:
    struct Element {
        Graphic* Target = nullptr;
        RectGeometry Geometry;
        float Alpha = 1.0f;
        bool BlocksRaycasts = true;
    };

    void Collect();
    void Walk(GameObject& object, const RectGeometry& parent, CanvasGroup::State group, bool underWorldCanvas);
    // Orders the elements from `first` on (one canvas) by their graphics' DrawOrder.
    void SortByDrawOrder(size_t first);
    GameObject* RaycastCollected(glm::vec2 screen) const;
    bool Hits(const Element& element, glm::vec2 screen) const;
    static void Send(GameObject* target, PointerEvent event, const PointerEventData& data);

    std::vector<Element> _elements;
    std::vector<Canvas*> _canvases;
    const PointerCover* _cover = nullptr;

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
