#pragma once

#include "game/tutorial/TutorialStep.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace maskfire {

class GameModel;
class HUD;
class MapModel;
class TutorialWindow;

// A tutorial script: an ordered list of step functions. Each prepares the screen (hints, the
// one button let through, the finger) and returns what finishes it. The tutorial model decides
// when a step is finished; the script starts steps and cleans up at the end.
class TutorialStepsBase {
public:
    using StepFunction = std::function<TutorialStep()>;

    TutorialStepsBase(GameModel* game, MapModel* map, HUD* hud, TutorialWindow* window)
        : Game(game), Map(map), Hud(hud), Window(window) {}
    virtual ~TutorialStepsBase() = default;
    TutorialStepsBase(const TutorialStepsBase&) = delete;
    TutorialStepsBase& operator=(const TutorialStepsBase&) = delete;

    // The script's key prefix.
    virtual std::string_view TokenPrefix() const = 0;

    // Runs step `stepIndex` (and the steps after it while they return GoToNextStep). A positive
    // `tutorialId` becomes the running tutorial's id.
    void StartStep(int32_t stepIndex, int32_t tutorialId, bool blockedButtons);
    virtual void FinishTutorial();

    int32_t CurrentTutorialId() const { return _currentTutorialId; }
    int32_t CurrentStepIndex() const { return _currentStepIndex; }
    bool BlockedButtons() const { return _blockedButtons; }
    TutorialNextStepCondition NextStepCondition() const { return _nextStepCondition; }
    const TutorialStepParam& NextStepConditionParam() const { return _nextStepConditionParam; }
    int64_t LastStepStartFrame() const { return _lastStepStartFrame; }
    size_t StepCount() const { return _steps.size(); }
    bool IsLastStep() const { return static_cast<size_t>(_currentStepIndex + 1) == _steps.size(); }
    bool LastStepIsJustStarted() const;

protected:
    void RegisterTutorialSteps(std::vector<StepFunction> steps) { _steps = std::move(steps); }
    // Closes every window of the stack but the menu, in stack order.
    void CloseAllWindows();

    GameModel* const Game;
    MapModel* const Map;
    HUD* const Hud;
    TutorialWindow* const Window;

private:
    std::vector<StepFunction> _steps;
    int32_t _currentTutorialId = -1;
    int32_t _currentStepIndex = -1;
    bool _blockedButtons = false;
    TutorialNextStepCondition _nextStepCondition = TutorialNextStepCondition::None;
    TutorialStepParam _nextStepConditionParam;
    int64_t _lastStepStartFrame = -1;
};

} // namespace maskfire
