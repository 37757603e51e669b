#pragma once

#include "framework/ui/BaseWindow.h"
#include "game/ui/widgets/PopupValueType.h"

#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

class RectTransform;

// The layer of floating numbers over units; its elements come from the pool.
class PopupValueContainer : public BaseWindow {
public:
    static constexpr int POOLED_POPUPS = 60;

    PopupValueContainer() = default;
    PopupValueContainer(const PopupValueContainer& other) : BaseWindow(other), _canvasRect(other._canvasRect) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data: the rectangle the numbers are placed in.
    void SetCanvasRect(RectTransform* canvasRect) { _canvasRect = canvasRect; }

    // Fills the pool, then initializes and shows the layer.
    void Init() override;
    // A number at the screen projection of `worldPos`.
    void Show(PopupValueType popupValueType, glm::vec3 worldPos, double value);

private:
    RectTransform* _canvasRect = nullptr;
};

} // namespace maskfire
