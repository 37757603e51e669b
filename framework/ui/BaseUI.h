#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUIBehaviour.h"

#include <cstdint>
#include <vector>

namespace maskfire {

class BaseButton;

enum class GUIState : int32_t { NotInitialized = 0, Opened = 1, Closed = 2 };

// A panel: a logical open/closed state, one-time initialization, its buttons, localization
// refresh and optional per-frame updates through the window manager.
class BaseUI : public BaseUIBehaviour {
public:
    BaseUI() = default;
    BaseUI(const BaseUI& other) : BaseUIBehaviour(other), _updatable(other._updatable) {}

    Event<> Initialized;
    Event<> Opened;
    Event<> Closed;

    GUIState State() const { return _state; }
    bool IsNotInitialized() const { return _state == GUIState::NotInitialized; }
    bool IsOpened() const { return _state == GUIState::Opened; }
    bool IsClosed() const { return _state == GUIState::Closed; }

    std::vector<BaseButton*> AllButtons;
    int64_t FrameWhenOpened = 0;

    // Scene data: while open, the panel is updated every frame by the window manager.
    bool Updatable() const { return _updatable; }
    void SetUpdatable(bool updatable) { _updatable = updatable; }

    virtual void Init();
    virtual BaseUI& Open();
    virtual void UpdateLocalization();
    virtual void Close();
    virtual void Reset() {}

    void UpdateMe(float deltaTime) override { (void)deltaTime; }
    void OnOpened() override { Opened(); }
    void OnClosed() override { Closed(); }

protected:
    void SetState(GUIState state) { _state = state; }

private:
    bool _updatable = false;
    GUIState _state = GUIState::NotInitialized;
};

} // namespace maskfire
