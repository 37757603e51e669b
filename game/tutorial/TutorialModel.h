#pragma once

#include "framework/model/BaseModel.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Event.h"
#include "game/tutorial/TutorialType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace maskfire {

class BaseUI;
class GameModel;
class TutorialStepsBase;
class TutorialWindow;

// Runs one tutorial script at a time: starts it at a step, listens to taps, button clicks,
// window events and game events, advances when the running step's condition is met, and
// finishes the script after its last step.
class TutorialModel : public BaseModel {
public:
    // A press released sooner than this (seconds of real time) is a tap.
    static constexpr float TAP_TIME = 0.5f;

    using StepsFactory = std::function<std::unique_ptr<TutorialStepsBase>(TutorialModel&)>;
    // The script of each tutorial that can be started.
    static const std::map<TutorialType, StepsFactory>& TutorialSteps();

    TutorialModel();
    ~TutorialModel() override;

    BaseModel& Start() override;
    BaseModel& End() override;
    void Update(float deltaTime) override;

    // A type without a script does nothing. A call while a script runs replaces it.
    void StartTutorial(TutorialType tutorialType, int32_t step, bool blockedButtons);
    // Runs `steps` as tutorial `tutorialId` from `step` (StartTutorial's work, open to scripts
    // that are not in TutorialSteps).
    void StartSteps(std::unique_ptr<TutorialStepsBase> steps, int32_t tutorialId, int32_t step, bool blockedButtons);
    // Finishes the running step whatever its condition.
    void FinishStep();
    void OnTaskFinished(int32_t id);

    bool IsActive() const { return _isActive; }
    TutorialStepsBase* Steps() const { return _steps.get(); }
    GameModel* Game() const { return _game; }
    TutorialWindow* Window() const { return _tutorial; }

    Event<> TutorEnd;

private:
    void FindWindow();
    void Subscribe();
    void Unsubscribe();
    void OnGameAction(const EnumValue& type, const EventParameters& parameters);
    void OnButtonPressed();
    void OnWindowOpened(BaseUI* window);
    void OnWindowClosed(BaseUI* window);
    void CheckTap();
    // `pressed`: a button click, whose action has already run, so it finishes the step even
    // while the tip is still typing.
    void OnStepFinished(bool pressed = false);
    // After a step started: a script whose last step skipped itself is done.
    void FinishIfSkippedToTheEnd();
    void OnFinished();

    GameModel* _game = nullptr;
    TutorialWindow* _tutorial = nullptr;
    double _tapStartTime = 0.0;
    std::unique_ptr<TutorialStepsBase> _steps;
    // A replaced script stays alive until the next replacement: it may be the caller.
    std::unique_ptr<TutorialStepsBase> _replaced;
    bool _isActive = false;
    bool _subscribed = false;
};

} // namespace maskfire
