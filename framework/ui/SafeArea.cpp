/*
 * Polls the screen's safe area on each update and, when it has changed, turns it into panel
 * anchors, which are fractions of the screen. Awake finds the panel; without one the anchors are
 * left alone.
 */
#include "framework/ui/SafeArea.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace maskfire {

DeviceType SafeArea::Sim = DeviceType::None;

// The panel and the last applied area are not copied, so a clone finds its own panel in Awake and
// applies the area afresh.
SafeArea::SafeArea(const SafeArea& other)
    : BaseUIBehaviour(other),
      _x(other._x),
      _y(other._y),
      _left(other._left),
      _right(other._right),
      _bottom(other._bottom),
      _top(other._top),
      _bottomOffset(other._bottomOffset) {
    ReceiveEngineUpdates();
}

void SafeArea::Awake() {
    _panel = Owner()->GetScript<RectTransform>();
    if (!_panel) {
        Log::Error("Cannot apply safe area - no RectTransform found on {}", Owner()->Name());
    }
}

Rect2D SafeArea::GetSafeArea() {
    return Screen::SafeArea();
}

void SafeArea::Update(float deltaTime) {
    (void)deltaTime;
    const Rect2D area = GetSafeArea();
    // The flag forces the first application, even if the area happens to equal the initial value
    // of _lastSafeArea.
    if (!_hasApplied || area.Min != _lastSafeArea.Min || area.Max != _lastSafeArea.Max) {
        ApplySafeArea(area);
        _lastSafeArea = area;
        _hasApplied = true;
    }
}

void SafeArea::ApplySafeArea(const Rect2D& area) {
    if (!_panel) {
        return;
    }
    const glm::vec2 screen = Screen::Size();
    float x = area.Min.x;
    float y = area.Min.y;
    float width = area.Size().x;
    float height = area.Size().y;
    // An axis switched off takes the full screen extent, so its edges land on 0 and 1 even when
    // they are chosen.
    if (!_x) {
        x = 0.0f;
        width = screen.x;
    }
    if (!_y) {
        y = 0.0f;
        height = screen.y;
    }
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{1.0f, 1.0f};
    if (_left) {
        min.x = x / screen.x;
    }
    if (_right) {
        max.x = (x + width) / screen.x;
    }
    // On a screen 2000 high with a safe area from 100 to 1900, the bottom anchor becomes 0.05 and
    // the top one 0.95.
    if (_bottom) {
        min.y = y / screen.y;
    }
    if (_top) {
        max.y = (y + height) / screen.y;
    }
    _panel->SetAnchorMin(min);
    _panel->SetAnchorMax(max);
}

// Looks the panel up itself, so it also works before Awake has run. It sets the left offset to 0
// as well.
void SafeArea::UpdateOffset() {
    if (!_panel) {
        _panel = Owner()->GetScript<RectTransform>();
    }
    if (_panel) {
        _panel->SetOffsetMin({0.0f, _bottomOffset});
    }
}

} // namespace maskfire
