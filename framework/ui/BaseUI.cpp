/*
 * Moves a panel between its logical states and starts the matching show or hide transition. Init
 * must run first: it gathers the buttons and the animations and leaves the panel closed and
 * inactive. The logical state changes at once, while the view state in the base class follows when
 * the transition ends.
 */
#include "framework/ui/BaseUI.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"

namespace maskfire {

void BaseUI::Init() {
    if (_state != GUIState::NotInitialized) {
        return;
    }
    AllButtons.clear();
    Owner()->GetScriptsInChildren(AllButtons, true, TypeMatch::Derived);
    for (BaseButton* button : AllButtons) {
        button->Init();
    }
    _state = GUIState::Closed;
    // Cache collects animations from active objects only, so it has to run before the panel is
    // deactivated.
    Cache();
    EngineExtensionMethods::Deactivate(*Owner());
    UpdateLocalization();
    Initialized();
}

BaseUI& BaseUI::Open() {
    if (_state == GUIState::Opened) {
        Log::Warning("Gui {} is already opened", TypeNameOf(typeid(*this)));
    } else if (_updatable) {
        GameUI::RegisterUpdatableGUI(this);
    }
    // An already opened panel also gets here: its frame number is renewed, but it is not
    // registered for updates again.
    FrameWhenOpened = Engine::Current().GetClock().FrameCount();
    _state = GUIState::Opened;
    PlayAnim(GuiAnimType::Open, {}, 0.0f);
    return *this;
}

void BaseUI::Close() {
    if (_state == GUIState::Closed) {
        return;
    }
    Reset();
    _state = GUIState::Closed;
    PlayAnim(GuiAnimType::Close, {}, 0.0f);
    if (_updatable) {
        GameUI::UnregisterUpdatableGUI(this);
    }
}

void BaseUI::UpdateLocalization() {
    for (BaseButton* button : AllButtons) {
        button->UpdateLocalization();
    }
}

} // namespace maskfire
