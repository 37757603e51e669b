/*
 * Rebuilds a flat list of drawable elements from the enabled canvases and uses it both to draw and
 * to find what the pointer hits. Collect walks the object trees in drawing order, so hit tests
 * read the list backwards. Update collects and turns the input state into enter, exit, press,
 * drag, release and click calls; LateUpdate collects again, since scripts may have changed the
 * scene in between, and appends to the screen list. The elements hold plain pointers, so they are
 * good only until the scene changes; hover and press targets last between frames.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Input.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace maskfire {

UiSystem::UiSystem() {
    _elements.reserve(512);
    _canvases.reserve(16);
    GetDrawList().Clear(); // a new run starts from an empty screen
}

UiSystem::~UiSystem() {
    GetDrawList().Clear(); // nothing of this run is drawn by the next
}

DrawList2D& UiSystem::GetDrawList() {
    return RenderRegistry::ScreenDrawList();
}

void UiSystem::Update(float deltaTime) {
    (void)deltaTime;
    if (!Engine::Exists()) {
        return;
    }
    // Pointer handling below runs whether or not frames are drawn.
    if (Engine::Current().Rendering()) {
        GetDrawList().Clear();
    }
    ProcessPointer(Engine::Current().GetInput());
}

void UiSystem::LateUpdate(float deltaTime) {
    (void)deltaTime;
    // Clearing is left to Update, so entries appended since then stay, beneath the interface.
    if (Engine::Exists() && Engine::Current().Rendering()) {
        AppendTo(GetDrawList());
    }
}

void UiSystem::Collect() {
    _elements.clear();
    // Sorting works on a copy, which leaves the enabling order intact as the tie-breaker for equal
    // SortOrder.
    _canvases.assign(Canvas::Enabled().begin(), Canvas::Enabled().end());
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a few canvases).
    for (size_t i = 1; i < _canvases.size(); ++i) {
        Canvas* moving = _canvases[i];
        size_t at = i;
        while (at > 0 && _canvases[at - 1]->SortOrder > moving->SortOrder) {
            _canvases[at] = _canvases[at - 1];
            --at;
        }
        _canvases[at] = moving;
    }
    for (Canvas* canvas : _canvases) {
        if (!canvas->IsRoot() || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        // The walk starts at the root's children, so the root's own group has to be applied here.
        GameObject& root = *canvas->Owner();
        CanvasGroup::State group;
        if (const CanvasGroup* own = root.GetScript<CanvasGroup>()) {
            group = own->Apply(group);
        }
        const RectGeometry geometry = canvas->RootGeometry();
        const bool world = canvas->RenderMode == CanvasRenderMode::WorldSpace;
        // Marks where this canvas begins, so that DrawOrder cannot sink a graphic under an earlier
        // canvas.
        const size_t first = _elements.size();
        for (const Transform* child : root.GetTransform().Children()) {
            Walk(child->Owner(), geometry, group, world);
        }
        SortByDrawOrder(first);
    }
}

void UiSystem::SortByDrawOrder(size_t first) {
    // Insertion sort: stable and without a buffer; a canvas with every order at 0 is one pass.
    for (size_t i = first + 1; i < _elements.size(); ++i) {
        if (_elements[i - 1].Target->DrawOrder <= _elements[i].Target->DrawOrder) {
            continue;
        }
        // Copied out because the shifting overwrites its slot. Orders 0, 5, 0, 1 end as 0, 0, 1,
        // 5, with the two zeros in their old sequence.
        const Element moving = _elements[i];
        size_t at = i;
        while (at > first && _elements[at - 1].Target->DrawOrder > moving.Target->DrawOrder) {
            _elements[at] = _elements[at - 1];
            --at;
        }
        _elements[at] = moving;
    }
}

// Goes depth first: an object's graphics are added before its children's. The group is passed by
// value, so what a CanvasGroup changes reaches the object's descendants but not its siblings. An
// inactive object, or one without a RectTransform, ends the walk for its whole subtree.
void UiSystem::Walk(GameObject& object, const RectGeometry& parent, CanvasGroup::State group, bool underWorldCanvas) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const RectTransform* rect = object.GetScript<RectTransform>();
    if (!rect) {
        return; // only laid-out objects take part in the interface
    }
    // Direct children of a world-space canvas compute their own geometry; further down it derives
    // from the parent's, hence the false in the recursion.
    const RectGeometry geometry = underWorldCanvas ? rect->Geometry() : rect->ChildGeometry(parent);
    if (const CanvasGroup* own = object.GetScript<CanvasGroup>()) {
        group = own->Apply(group);
    }
    // A rectangle that is not visible drops this object's own graphics, yet its children are still
    // walked.
    if (geometry.Visible) {
        for (const auto& script : object.Scripts()) {
            auto* graphic = dynamic_cast<Graphic*>(script.get());
            if (graphic && graphic->IsActiveAndEnabled()) {
                _elements.push_back({graphic, geometry, group.Alpha, group.BlocksRaycasts});
            }
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        Walk(child->Owner(), geometry, group, false);
    }
}

void UiSystem::BuildDrawList() {
    GetDrawList().Clear();
    AppendTo(GetDrawList());
}

void UiSystem::AppendTo(DrawList2D& list) {
    Collect();
    for (const Element& element : _elements) {
        element.Target->Draw(list, element.Geometry, element.Alpha);
    }
}

bool UiSystem::Hits(const Element& element, glm::vec2 screen) const {
    // Both switches must be on: the group's, collected with the element, and the graphic's own.
    if (!element.BlocksRaycasts || !element.Target->RaycastTarget) {
        return false;
    }
    glm::vec2 local;
    return element.Geometry.ScreenToLocal(screen, local) && element.Target->HitTest(element.Geometry, local);
}

// Relies on a preceding Collect, which lets ProcessPointer collect once per call. A point under
// the cover yields no hit, as if the interface were empty there.
GameObject* UiSystem::RaycastCollected(glm::vec2 screen) const {
    if (_cover && _cover->Covers(screen)) {
        return nullptr;
    }
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (Hits(*it, screen)) {
            return it->Target->Owner();
        }
    }
    return nullptr;
}

GameObject* UiSystem::Raycast(glm::vec2 screen) {
    Collect();
    return RaycastCollected(screen);
}

size_t UiSystem::RaycastAll(glm::vec2 screen, std::vector<GameObject*>& hits) {
    hits.clear();
    Collect();
    if (_cover && _cover->Covers(screen)) {
        return 0;
    }
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (Hits(*it, screen)) {
            hits.push_back(it->Target->Owner());
        }
    }
    return hits.size();
}

// Climbs from the object itself through its parents, so a press on a label can reach the button
// that holds it. The result is the object, not the script; Send looks the scripts up again.
GameObject* UiSystem::FindHandler(GameObject* from, PointerEvent event) {
    const auto bit = static_cast<uint32_t>(event);
    for (GameObject* at = from; at;) {
        for (const auto& script : at->Scripts()) {
            const auto* handler = dynamic_cast<const IPointerHandler*>(script.get());
            if (handler && (handler->HandledPointerEvents() & bit) != 0 && script->IsActiveAndEnabled()) {
                return at;
            }
        }
        const Transform* parent = at->GetTransform().Parent();
        at = parent ? &parent->Owner() : nullptr;
    }
    return nullptr;
}

void UiSystem::Send(GameObject* target, PointerEvent event, const PointerEventData& data) {
    if (!target) {
        return;
    }
    const auto bit = static_cast<uint32_t>(event);
    // By index: a handler may add scripts to its object.
    for (size_t i = 0; i < target->Scripts().size(); ++i) {
        Script* script = target->Scripts()[i].get();
        auto* handler = dynamic_cast<IPointerHandler*>(script);
        // Checked just before the call, so a script that an earlier handler disabled is skipped.
        if (!handler || (handler->HandledPointerEvents() & bit) == 0 || !script->IsActiveAndEnabled()) {
            continue;
        }
        switch (event) {
            case PointerEvent::Enter: handler->OnPointerEnter(data); break;
            case PointerEvent::Exit: handler->OnPointerExit(data); break;
            case PointerEvent::Down: handler->OnPointerDown(data); break;
            case PointerEvent::Up: handler->OnPointerUp(data); break;
            case PointerEvent::Click: handler->OnPointerClick(data); break;
            case PointerEvent::BeginDrag: handler->OnBeginDrag(data); break;
            case PointerEvent::Drag: handler->OnDrag(data); break;
            case PointerEvent::EndDrag: handler->OnEndDrag(data); break;
        }
    }
}

// Works in the order hover, press, drag, release, so a press and a release arriving in the same
// frame still give Down, Up and Click.
void UiSystem::ProcessPointer(const Input& input) {
    Collect();
    const glm::vec2 position = input.PointerPosition();
    PointerEventData data;
    data.Position = position;
    data.PressPosition = _pressPosition;
    data.Delta = position - _lastPosition;
    data.PointerPress = _pressed.Get();
    data.Dragging = _dragging;
    _lastPosition = position;

    GameObject* hit = RaycastCollected(position);

    GameObject* hovered = FindHandler(hit, PointerEvent::Enter);
    // Moving between parts of one handler finds the same object, so no Exit and Enter are sent.
    if (hovered != _hovered.Get()) {
        if (GameObject* old = _hovered.Get()) {
            Send(old, PointerEvent::Exit, data);
        }
        _hovered = hovered;
        Send(hovered, PointerEvent::Enter, data);
    }

    if (input.PointerDown()) {
        _held = true;
        _dragging = false;
        _pressPosition = position;
        data.PressPosition = position;
        _pressHit = hit;
        // The targets are looked up separately and may differ: for a button in a scrolling list,
        // the button can take the click and the list the drag.
        _pressed = FindHandler(hit, PointerEvent::Down);
        _clickTarget = FindHandler(hit, PointerEvent::Click);
        _dragTarget = FindHandler(hit, PointerEvent::Drag);
        data.PointerPress = _pressed.Get();
        Send(_pressed.Get(), PointerEvent::Down, data);
    }

    if (_held && _dragTarget && glm::length(data.Delta) > 0.0f) {
        // Measured from the press, not from the last frame, so slow drags count too. After a press
        // at (100, 100), the point (106, 108) is exactly 10 away and starts nothing; (107, 108) is
        // about 10.6 away and does. The first Drag follows BeginDrag in the same call.
        if (!_dragging && glm::distance(position, _pressPosition) > DRAG_THRESHOLD) {
            _dragging = true;
            data.Dragging = true;
            Send(_dragTarget.Get(), PointerEvent::BeginDrag, data);
        }
        if (_dragging) {
            Send(_dragTarget.Get(), PointerEvent::Drag, data);
        }
    }

    if (input.PointerUp() && _held) {
        // Sent wherever the pointer is now, so a control released outside its rectangle still
        // hears of it.
        Send(FindHandler(_pressHit.Get(), PointerEvent::Up), PointerEvent::Up, data);
        GameObject* clicked = FindHandler(hit, PointerEvent::Click);
        // Press and release must resolve to the same click handler, though the graphics hit may
        // differ. A drag in between does not cancel the click.
        if (clicked && clicked == _clickTarget.Get()) {
            Send(clicked, PointerEvent::Click, data);
        }
        if (_dragging) {
            Send(_dragTarget.Get(), PointerEvent::EndDrag, data);
        }
        _held = false;
        _dragging = false;
        _pressed.Reset();
        _pressHit.Reset();
        _clickTarget.Reset();
        _dragTarget.Reset();
    }
}

} // namespace maskfire
