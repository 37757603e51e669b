/*
 * Takes a tutorial script from its first step to its end. StartTutorial builds a script through a
 * factory, and StartSteps takes ownership of it, runs the requested step and subscribes to clicks,
 * window events and game events. Those handlers, and the tap check that Update runs, compare what
 * happened with the condition stored in the script. They meet in OnStepFinished, which starts the
 * next step or calls OnFinished. A finished script stays in _steps, so _isActive is what tells a
 * running script from a finished one.
 */
#include "game/tutorial/TutorialModel.h"

#include "framework/model/Models.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/GameUI.h"
#include "game/session/GameModel.h"
#include "game/session/MapModel.h"
#include "game/tutorial/IntroTutorialSteps.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialStepsBase.h"
#include "game/tutorial/TutorialWindow.h"
#include "game/tutorial/UpgradeTutorialSteps.h"
#include "game/ui/hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <typeindex>

namespace maskfire {
namespace {

// Null until the interface is up. A script built that early keeps the null, as its HUD pointer is
// const.
HUD* Hud() {
    return GameUI::IsInitialized() ? GameUI::Get<HUD>() : nullptr;
}

template <typename T>
TutorialModel::StepsFactory MakeSteps() {
    // The models, HUD and window are looked up when the factory is called, not when the table is
    // built, so each start gets the current ones.
    return [](TutorialModel& model) -> std::unique_ptr<TutorialStepsBase> {
        return std::make_unique<T>(model.Game(), Models::Get<MapModel>(), Hud(), model.Window());
    };
}

} // namespace

const std::map<TutorialType, TutorialModel::StepsFactory>& TutorialModel::TutorialSteps() {
    static const std::map<TutorialType, StepsFactory> steps = {
        {TutorialType::Shot, MakeSteps<IntroTutorialSteps>()},
        {TutorialType::Inventory, MakeSteps<UpgradeTutorialSteps>()},
    };
    return steps;
}

TutorialModel::TutorialModel() = default;

TutorialModel::~TutorialModel() {
    // The events hold this object's address and would call into freed memory if it were left
    // subscribed.
    Unsubscribe();
}

BaseModel& TutorialModel::Start() {
    BaseModel::Start();
    _game = Models::Get<GameModel>();
    FindWindow();
    return *this;
}

void TutorialModel::FindWindow() {
    // The interface may come up after the models have started.
    if (!_tutorial && GameUI::IsInitialized()) {
        // Kept once found. Until then each start of a tutorial looks again, before the script is
        // built with the pointer.
        _tutorial = GameUI::Get<TutorialWindow>();
    }
}

BaseModel& TutorialModel::End() {
    Unsubscribe();
    return BaseModel::End();
}

void TutorialModel::Update(float deltaTime) {
    if (_tutorial && _tutorial->IsPlayingTipsDelay) {
        // ShowDelayed deactivates the window's object, and this call keeps its countdown going,
        // even with no script active.
        _tutorial->UpdateMe(deltaTime);
        CheckTap();
    }
    if (_isActive) {
        CheckTap();
        BaseModel::Update(deltaTime);
    }
    // The finger's animation runs while the game is paused as well.
    if (TutorialFinger* finger = TutorialFinger::CurrentFinger()) {
        finger->UpdateMe(Engine::Current().GetClock().UnscaledDeltaTime());
    }
}

void TutorialModel::StartTutorial(TutorialType tutorialType, int32_t step, bool blockedButtons) {
    const auto found = TutorialSteps().find(tutorialType);
    if (found == TutorialSteps().end()) {
        return;
    }
    Log::Info("Tutorial {} started", EnumTools::Name(tutorialType));
    FindWindow();
    // The enum's number becomes the tutorial id, so Shot runs as 1 and OnFinished can turn 1 back
    // into the name.
    StartSteps(found->second(*this), static_cast<int32_t>(tutorialType), step, blockedButtons);
}

void TutorialModel::StartSteps(std::unique_ptr<TutorialStepsBase> steps, int32_t tutorialId, int32_t step,
                               bool blockedButtons) {
    // Checked before anything is touched, so an empty script leaves the running one in place.
    if (!steps || steps->StepCount() == 0) {
        return;
    }
    FindWindow();
    // Only parked: FinishTutorial is not called on the old script here, and TutorEnd is not raised
    // for it.
    _replaced = std::move(_steps);
    _steps = std::move(steps);
    // A replaced script's gate would block the new script's buttons.
    BaseButton::AllowedTutorialButton = nullptr;
    // On a first start the step function runs before the subscription, so windows it opens or
    // events it raises do not count towards its own condition.
    _steps->StartStep(step, tutorialId, blockedButtons);
    Subscribe();
    _isActive = true;
    FinishIfSkippedToTheEnd();
}

void TutorialModel::Subscribe() {
    // Once, however many scripts start: one click must reach the model once.
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    AppEventsProvider::Action.Subscribe<&TutorialModel::OnGameAction>(this);
    BaseButton::AnyButtonClickedEvent.Subscribe<&TutorialModel::OnButtonPressed>(this);
    BaseWindow::WindowOpenedEvent.Subscribe<&TutorialModel::OnWindowOpened>(this);
    BaseWindow::WindowClosedEvent.Subscribe<&TutorialModel::OnWindowClosed>(this);
}

void TutorialModel::Unsubscribe() {
    // Makes repeated calls harmless: OnFinished, End and the destructor each come through here.
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    AppEventsProvider::Action.Unsubscribe<&TutorialModel::OnGameAction>(this);
    BaseButton::AnyButtonClickedEvent.Unsubscribe<&TutorialModel::OnButtonPressed>(this);
    BaseWindow::WindowOpenedEvent.Unsubscribe<&TutorialModel::OnWindowOpened>(this);
    BaseWindow::WindowClosedEvent.Unsubscribe<&TutorialModel::OnWindowClosed>(this);
}

void TutorialModel::FinishStep() {
    // The condition is skipped but the other checks in OnStepFinished still hold: while a tip is
    // typing, the call only completes the text.
    OnStepFinished();
}

void TutorialModel::OnTaskFinished(int32_t id) {
    if (!_isActive || !_steps || _steps->NextStepCondition() != TutorialNextStepCondition::FinishedTask) {
        return;
    }
    // get_if gives null when the parameter holds another kind, so a mismatched step just keeps
    // waiting. With a parameter of 7, only OnTaskFinished(7) passes.
    const auto* wanted = std::get_if<int32_t>(&_steps->NextStepConditionParam());
    if (wanted && *wanted == id) {
        OnStepFinished();
    }
}

void TutorialModel::OnGameAction(const EnumValue& type, const EventParameters& parameters) {
    (void)parameters;
    if (!_steps || !type.Is<GameEvents>() || _steps->NextStepCondition() != TutorialNextStepCondition::Action) {
        return;
    }
    const auto* wanted = std::get_if<EnumValue>(&_steps->NextStepConditionParam());
    if (wanted && wanted->Is<GameEvents>() && *wanted == type) {
        OnStepFinished();
    }
}

void TutorialModel::OnButtonPressed() {
    if (_steps && _steps->NextStepCondition() == TutorialNextStepCondition::PressedButton) {
        // The clicked button is not compared with the step's parameter; the gate in
        // AllowedTutorialButton does the narrowing.
        OnStepFinished(true);
    }
}

void TutorialModel::OnWindowOpened(BaseUI* window) {
    if (!_steps || !window || _steps->NextStepCondition() != TutorialNextStepCondition::UIOpened) {
        return;
    }
    const auto* wanted = std::get_if<std::type_index>(&_steps->NextStepConditionParam());
    // typeid on the object gives its actual class and the match is exact: a window derived from
    // the wanted class does not count.
    if (wanted && *wanted == std::type_index(typeid(*window))) {
        OnStepFinished();
    }
}

void TutorialModel::OnWindowClosed(BaseUI* window) {
    if (!_steps || !window || _steps->NextStepCondition() != TutorialNextStepCondition::UIClosed) {
        return;
    }
    const auto* wanted = std::get_if<std::type_index>(&_steps->NextStepConditionParam());
    if (wanted && *wanted == std::type_index(typeid(*window))) {
        OnStepFinished();
    }
}

void TutorialModel::CheckTap() {
    if (!Engine::Exists()) {
        return;
    }
    const Input& input = Engine::Current().GetInput();
    const double now = Engine::Current().GetClock().RealtimeSinceStartup();
    if (input.PointerDown()) {
        // Noted whatever the step waits for, since the condition is only looked at on release.
        // Pressed at 10.0 and released at 10.3 is a tap; released at 10.5 it is not.
        _tapStartTime = now;
    }
    if (!input.PointerUp() || !_steps || _steps->NextStepCondition() != TutorialNextStepCondition::Tap) {
        return;
    }
    // Compared as the float seconds the limit is given in, so 30 frames of 1/60 s are 0.5 s.
    if (static_cast<float>(now - _tapStartTime) < TAP_TIME) {
        OnStepFinished();
    }
}

void TutorialModel::OnStepFinished(bool pressed) {
    if (!_isActive || !_steps) {
        return;
    }
    // One input never finishes two steps.
    if (_steps->LastStepIsJustStarted()) {
        return;
    }
    // A release with no new press is then measured from 0, so a pointer still held from this step
    // does not count as a tap in the next, once the game has run for half a second.
    _tapStartTime = 0.0;
    if (_tutorial && _tutorial->IsPlayingTipAnim()) {
        if (!pressed) {
            _tutorial->ForceTip(); // the first tap shows the whole tip, the next one goes on
            return;
        }
        _tutorial->KillAnim();
    }
    if (_steps->IsLastStep()) {
        OnFinished();
        return;
    }
    // An id of -1 leaves the running tutorial's id as it is, because StartStep takes over positive
    // ids only.
    _steps->StartStep(_steps->CurrentStepIndex() + 1, -1, true);
    FinishIfSkippedToTheEnd();
}

void TutorialModel::FinishIfSkippedToTheEnd() {
    // StartStep stops at the last step even if it asks to go on. With three steps that is index 2,
    // and nothing else would end the script.
    if (_isActive && _steps && _steps->IsLastStep() &&
        _steps->NextStepCondition() == TutorialNextStepCondition::GoToNextStep) {
        OnFinished();
    }
}

void TutorialModel::OnFinished() {
    // Cleared first: closing the window below may raise events, and OnStepFinished ignores them
    // once this is false.
    _isActive = false;
    // Read before FinishTutorial resets it to -1.
    const int32_t id = _steps->CurrentTutorialId();
    if (EnumTools::IsDefined<TutorialType>(id)) {
        Log::Info("Tutorial {} finished", EnumTools::Name(static_cast<TutorialType>(id)));
    }
    // A script finished by FinishStep may leave its gate behind; no button may stay locked.
    BaseButton::AllowedTutorialButton = nullptr;
    _steps->FinishTutorial();
    TutorEnd();
    Unsubscribe();
}

} // namespace maskfire
