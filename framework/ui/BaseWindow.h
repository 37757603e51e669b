#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUI.h"

#include <string_view>
#include <vector>

namespace maskfire {

class CanvasGroup;
class CloseWindowButton;
class Transform;
class WindowBack;

// A window: the global list of opened windows, the stack of stacked windows with its top
// window, input blocking while covered or animating, a close button, a tappable back panel, a
// default scale animation, and global opened/closed events.
class BaseWindow : public BaseUI {
public:
    static constexpr std::string_view INNER_WINDOW = "Window";

    BaseWindow() = default;
    BaseWindow(const BaseWindow& other) : BaseUI(other), _addToOpenedStack(other._addToOpenedStack) {}

    static Event<> InterruptInputEvent;
    static Event<BaseUI*> WindowOpenedEvent;
    static Event<BaseUI*> WindowClosedEvent;
    static bool ForceWindowAnims;

    Event<BaseWindow*> AboveWindowOpened;
    Event<BaseWindow*> AboveWindowClosed;

    CloseWindowButton* CloseButton = nullptr;
    CanvasGroup* InputGroup = nullptr;
    WindowBack* GetWindowBack() const { return _windowBack; }

    // Scene data: whether the window takes part in the stack.
    bool AddToOpenedStack() const { return _addToOpenedStack; }
    void SetAddToOpenedStack(bool add) { _addToOpenedStack = add; }

    bool IsTop() const { return _topWindow == this; }
    static BaseWindow* TopWindow() { return _topWindow; }
    static const std::vector<BaseWindow*>& GetOpenedWindows() { return _windowsStack; }
    static const std::vector<BaseWindow*>& AllOpened() { return _allOpened; }

    virtual bool DontSkipAnims() const { return false; }
    virtual void OnAboveWindowOpened(BaseWindow* window);
    virtual void OnAboveWindowClosed(BaseWindow* window);
    virtual void OnPressedClose() { Close(); }

    void UpdateMe(float deltaTime) override;
    void PlayAnim(GuiAnimType animType, Action callback = {}, float delay = 0.0f) override;
    void OnAnimStarted() override;
    void OnOpened() override;
    void Init() override;
    BaseUI& Open() override;
    void Close() override;

    static void CloseAll();
    static void CloseAllInStack();
    static void CloseWindowBefore(BaseWindow* except);

    // Forgets the static lists and events (a new run, a test).
    static void ResetStatics();

protected:
    Transform* HudOverlayTransform = nullptr;

private:
    void SetReceivesInput(bool receives);
    void PushToStack();
    void PopFromStack();
    void AddDefaultAnim();

    WindowBack* _windowBack = nullptr;
    bool _addToOpenedStack = true;

    static std::vector<BaseWindow*> _allOpened;
    static std::vector<BaseWindow*> _windowsStack;
    static BaseWindow* _topWindow;
};

} // namespace maskfire
