#pragma once

#include "framework/ui/BaseWindow.h"

#include <memory>

namespace maskfire {

class BaseButton;

// Opened by the in-level pause button, which has stopped game time; resume restarts it.
class PauseWindow : public BaseWindow {
public:
    PauseWindow() = default;
    PauseWindow(const PauseWindow& other) : BaseWindow(other), _exit(other._exit), _resume(other._resume) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data; the exit button carries no behaviour.
    void Setup(BaseButton* exit, BaseButton* resume) {
        _exit = exit;
        _resume = resume;
    }
    BaseButton* ResumeButton() const { return _resume; }

    void Init() override;

private:
    void OnPressedResume();

    BaseButton* _exit = nullptr;
    BaseButton* _resume = nullptr;
};

} // namespace maskfire
