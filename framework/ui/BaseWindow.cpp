/*
 * Manages windows on top of the panel logic: which are open, which is on top and which receives
 * input. One static list holds the opened windows, and a second, the stack, holds those that take
 * part in layering, with the top pointer following its last element. Opening a window takes input
 * from the one below, and closing the top window gives it back. Input is also blocked while a
 * window's transition plays. Init must precede Open, which otherwise logs a warning and runs it
 * itself.
 */
#include "framework/ui/BaseWindow.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/CloseWindowButton.h"
#include "framework/ui/GameUI.h"
#include "framework/ui/HUDOverlayContainer.h"
#include "framework/ui/ScaleGuiAnim.h"
#include "framework/ui/WindowBack.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace maskfire {

Event<> BaseWindow::InterruptInputEvent;
Event<BaseUI*> BaseWindow::WindowOpenedEvent;
Event<BaseUI*> BaseWindow::WindowClosedEvent;
bool BaseWindow::ForceWindowAnims = false;
std::vector<BaseWindow*> BaseWindow::_allOpened;
std::vector<BaseWindow*> BaseWindow::_windowsStack;
BaseWindow* BaseWindow::_topWindow = nullptr;

// Has no effect on a window without a canvas group.
void BaseWindow::SetReceivesInput(bool receives) {
    if (InputGroup) {
        InputGroup->BlocksRaycasts = receives;
    }
}

void BaseWindow::Init() {
    if (State() != GUIState::NotInitialized) {
        Log::Info("Calling Init() for already initialized ui ({})", TypeNameOf(typeid(*this)));
        return;
    }
    CloseButton = Owner()->GetScriptInChildren<CloseWindowButton>(true, TypeMatch::Derived);
    _windowBack = Owner()->GetScriptInChildren<WindowBack>(true, TypeMatch::Derived);
    InputGroup = Owner()->GetScript<CanvasGroup>();
    HUDOverlayContainer* overlay = GameUI::Get<HUDOverlayContainer>();
    HudOverlayTransform = overlay ? overlay->transform() : nullptr;
    if (CloseButton) {
        CloseButton->Callback = [this] { OnPressedClose(); };
    }
    if (_windowBack) {
        _windowBack->Init(CloseButton);
    }
    BaseUI::Init();
    // Must follow the panel's Init, whose Cache collects the window's own animations; before that
    // the list could look empty and a default would be added needlessly.
    AddDefaultAnim();
}

// Gives a window without animations a scale animation copied from the window manager's template.
// It needs a direct child named INNER_WINDOW with a rectangle; without one the window opens and
// closes with no animation.
void BaseWindow::AddDefaultAnim() {
    if (!CustomAnims().empty()) {
        return;
    }
    const Transform* inner = nullptr;
    for (const Transform* child : transform()->Children()) {
        if (child->Owner().Name() == INNER_WINDOW) {
            inner = child;
            break;
        }
    }
    RectTransform* target = inner ? inner->Owner().GetScript<RectTransform>() : nullptr;
    if (!target) {
        return;
    }
    const ScaleGuiAnim* setup = GameUI::GetCustomGuiAnimSetup<ScaleGuiAnim>();
    if (!setup) {
        Log::Error("No ScaleGuiAnim template on the window manager for {}", Owner()->Name());
        return;
    }
    ScaleGuiAnim& anim = Owner()->AddScript<ScaleGuiAnim>();
    anim.CopyFrom(*setup);
    anim.SetTarget(target);
    // Caching is already done, so the new animation has to be registered by hand.
    AddCustomAnim(&anim);
}

BaseUI& BaseWindow::Open() {
    if (State() == GUIState::NotInitialized) {
        Log::Warning("Trying to open not initialized {} ({})", Owner()->Name(), TypeNameOf(typeid(*this)));
        Init();
    }
    // An already opened window is reported by the panel's Open.
    PushToStack();
    if (std::find(_allOpened.begin(), _allOpened.end(), this) == _allOpened.end()) {
        _allOpened.push_back(this);
    }
    if (_windowBack) {
        EngineExtensionMethods::Activate(*_windowBack->Owner());
    }
    // Set before the transition starts: with animations, OnAnimStarted blocks input again until
    // OnOpened restores it.
    SetReceivesInput(true);
    return BaseUI::Open();
}

void BaseWindow::Close() {
    if (State() == GUIState::Closed) {
        return;
    }
    std::erase(_allOpened, this);
    InterruptInputEvent();
    if (_windowBack) {
        EngineExtensionMethods::Deactivate(*_windowBack->Owner());
    }
    BaseUI::Close();
    // Sent once the transition has been started, so an animated window may still be visible. The
    // window is also still on the stack, since PopFromStack comes last.
    WindowClosedEvent(this);
    PopFromStack();
}

// A window already on the stack keeps its place and is not moved to the top. The previous top is
// told before the new one is added.
void BaseWindow::PushToStack() {
    if (!_addToOpenedStack || std::find(_windowsStack.begin(), _windowsStack.end(), this) != _windowsStack.end()) {
        return;
    }
    if (!_windowsStack.empty()) {
        _windowsStack.back()->OnAboveWindowOpened(this);
    }
    _windowsStack.push_back(this);
    _topWindow = this;
}

void BaseWindow::PopFromStack() {
    const auto at = std::find(_windowsStack.begin(), _windowsStack.end(), this);
    if (!_addToOpenedStack || at == _windowsStack.end()) {
        return;
    }
    BaseWindow* below = at == _windowsStack.begin() ? nullptr : *(at - 1);
    _windowsStack.erase(at);
    _topWindow = _windowsStack.empty() ? nullptr : _windowsStack.back();
    // Only closing the top window uncovers another. With A, B and C stacked, closing C notifies B,
    // while closing B notifies nobody because C still covers A.
    if (below && below == _topWindow) {
        below->OnAboveWindowClosed(this);
    }
}

void BaseWindow::OnAboveWindowOpened(BaseWindow* window) {
    SetReceivesInput(false);
    AboveWindowOpened(window);
}

void BaseWindow::OnAboveWindowClosed(BaseWindow* window) {
    SetReceivesInput(true);
    AboveWindowClosed(window);
}

// Runs for opening and closing alike, so clicks can't reach a window in motion.
void BaseWindow::OnAnimStarted() {
    SetReceivesInput(false);
}

void BaseWindow::OnOpened() {
    BaseUI::OnOpened();
    SetReceivesInput(true);
    // Sent when the view has settled as Opened, after input is restored, not when Open is called.
    WindowOpenedEvent(this);
}

// Buttons get their update, and with it their hot keys, only while IsTop holds, so a key can't
// trigger a button in a covered window.
void BaseWindow::UpdateMe(float deltaTime) {
    if (!IsTop()) {
        return;
    }
    for (BaseButton* button : AllButtons) {
        button->UpdateMe(deltaTime);
    }
}

// ForceWindowAnims makes all windows jump to the end of their transitions, except those whose
// DontSkipAnims returns true.
void BaseWindow::PlayAnim(GuiAnimType animType, Action callback, float delay) {
    if (ForceWindowAnims && !DontSkipAnims()) {
        ForceAnim(animType, std::move(callback));
        return;
    }
    BaseUI::PlayAnim(animType, std::move(callback), delay);
}

void BaseWindow::CloseAll() {
    // The last element is fetched anew each round because Close changes the list, and its
    // listeners may open or close other windows.
    while (!_allOpened.empty()) {
        BaseWindow* last = _allOpened.back();
        last->Close();
        if (!_allOpened.empty() && _allOpened.back() == last) {
            _allOpened.pop_back(); // a window that did not leave the list must not stall the loop
        }
    }
}

void BaseWindow::CloseAllInStack() {
    while (!_windowsStack.empty()) {
        BaseWindow* last = _windowsStack.back();
        last->Close();
        // Removes a window that Close left on the stack, for example one whose state was already
        // Closed, and updates the top pointer to match.
        if (!_windowsStack.empty() && _windowsStack.back() == last) {
            _windowsStack.pop_back();
            _topWindow = _windowsStack.empty() ? nullptr : _windowsStack.back();
        }
    }
}

// Closes one window, the topmost that is not the exception: with A, B and C stacked, excepting C
// closes B, and excepting B closes C.
void BaseWindow::CloseWindowBefore(BaseWindow* except) {
    for (auto it = _windowsStack.rbegin(); it != _windowsStack.rend(); ++it) {
        if (*it != except) {
            (*it)->Close();
            // Close erases from the stack and invalidates the iterators, so the loop must not go
            // on.
            return;
        }
    }
}

// Forgets the windows without closing them: no hooks or events run, and their own states stay as
// they are.
void BaseWindow::ResetStatics() {
    _allOpened.clear();
    _windowsStack.clear();
    _topWindow = nullptr;
    InterruptInputEvent.Clear();
    WindowOpenedEvent.Clear();
    WindowClosedEvent.Clear();
    ForceWindowAnims = false;
}

} // namespace maskfire
