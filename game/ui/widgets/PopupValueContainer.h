#pragma once

#include "framework/ui/BaseWindow.h"
#include "game/ui/widgets/PopupValueType.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace maskfire {

class PopupValue;
class RectTransform;

// The layer of floating numbers over units; its elements come from the pool. A unit's numbers
// that come while its earlier ones are still up stack upward, one row each, so quick hits read
// as separate numbers instead of one pile; once its rows are full, a number of the same kind
// adds to the newest one.
class PopupValueContainer : public BaseWindow {
public:
    static constexpr int POOLED_POPUPS = 60;
    // Canvas units between stacked numbers: a line of the pop-up text at its largest.
    static constexpr float STACK_STEP = 72.0f;
    static constexpr int STACK_ROWS = 4;
    // Units whose numbers are stacked at once; one more takes the stack used longest ago.
    static constexpr int TRACKED_SOURCES = 16;

    PopupValueContainer() = default;
    PopupValueContainer(const PopupValueContainer& other) : BaseWindow(other), _canvasRect(other._canvasRect) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data: the rectangle the numbers are placed in.
    void SetCanvasRect(RectTransform* canvasRect) { _canvasRect = canvasRect; }

    // Fills the pool, then initializes and shows the layer.
    void Init() override;
    // A number at the screen projection of `worldPos`, stacked over the numbers of `source` (the
    // unit it is about; none: not stacked) still up. The element that shows it, or none.
    PopupValue* Show(PopupValueType popupValueType, glm::vec3 worldPos, double value, const void* source = nullptr);

private:
    struct SourceStack {
        const void* Source = nullptr;
        uint32_t LastUse = 0;
        int Newest = -1;
        std::array<Ref<PopupValue>, STACK_ROWS> Rows;
    };
    SourceStack& StackOf(const void* source);
    static bool IsUp(const SourceStack& stack, int row);

    RectTransform* _canvasRect = nullptr;
    std::array<SourceStack, TRACKED_SOURCES> _stacks{};
    uint32_t _uses = 0;
};

} // namespace maskfire
