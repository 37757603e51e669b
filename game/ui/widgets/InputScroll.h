#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUI.h"
#include "platform/ui/PointerEvents.h"

#include <glm/vec2.hpp>

#include <memory>

namespace maskfire {

class GameModel;

// An invisible panel that turns drags over it into movement deltas for the scrolling camera.
class InputScroll : public BaseUI, public IPointerHandler {
public:
    InputScroll() = default;
    InputScroll(const InputScroll& other) : BaseUI(other) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    // The pointer's movement since the previous drag event, in screen pixels.
    Event<glm::vec2> OnValueChanged;

    void StartMe() override;

    uint32_t HandledPointerEvents() const override { return static_cast<uint32_t>(PointerEvent::Drag); }
    void OnDrag(const PointerEventData& data) override;

private:
    GameModel* _gameModel = nullptr;
};

} // namespace maskfire
