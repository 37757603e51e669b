#pragma once

#include "framework/ui/BaseUIBehaviour.h"
#include "framework/ui/DeviceType.h"
#include "platform/render/DrawList2D.h"

#include <memory>

namespace maskfire {

class RectTransform;

// Fits a panel inside the device's safe area on the chosen edges, applied whenever the safe
// area changes, and can lift the panel's bottom edge by a fixed offset.
class SafeArea : public BaseUIBehaviour {
public:
    SafeArea() { ReceiveEngineUpdates(); }
    SafeArea(const SafeArea& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    // A development setting; the running game always uses the device's own safe area.
    static DeviceType Sim;

    // Scene data.
    void SetAxes(bool x, bool y) {
        _x = x;
        _y = y;
    }
    void SetEdges(bool left, bool right, bool bottom, bool top) {
        _left = left;
        _right = right;
        _bottom = bottom;
        _top = top;
    }
    void SetBottomOffset(float offset) { _bottomOffset = offset; }

    void UpdateOffset();
    void ApplySafeArea(const Rect2D& area);
    static Rect2D GetSafeArea();

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    RectTransform* _panel = nullptr;
    Rect2D _lastSafeArea;
    bool _hasApplied = false;
    bool _x = true;
    bool _y = true;
    bool _left = false;
    bool _right = false;
    bool _bottom = false;
    bool _top = false;
    float _bottomOffset = 0.0f;
};

} // namespace maskfire
