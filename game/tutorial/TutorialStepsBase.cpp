/*
 * Runs a script's step functions and keeps what the running step waits for. The tutorial model
 * calls StartStep, which clears the window, runs the step function and stores its condition and
 * parameter for the model to read back. FinishTutorial resets the id and index and closes the
 * window.
 */
#include "game/tutorial/TutorialStepsBase.h"

#include "framework/ui/BaseWindow.h"
#include "game/tutorial/TutorialWindow.h"
#include "game/ui/hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace maskfire {
namespace {

int64_t CurrentFrame() {
    return Engine::Exists() ? Engine::Current().GetClock().FrameCount() : 0;
}

} // namespace

bool TutorialStepsBase::LastStepIsJustStarted() const {
    // The start value of -1 matches no frame, so this is false until a step has started.
    return _lastStepStartFrame == CurrentFrame();
}

void TutorialStepsBase::StartStep(int32_t stepIndex, int32_t tutorialId, bool blockedButtons) {
    // GoToNextStep chains run here as a loop: each skipped step starts the next at once.
    for (;;) {
        if (tutorialId > 0) {
            _currentTutorialId = tutorialId;
        }
        _blockedButtons = blockedButtons;
        _lastStepStartFrame = CurrentFrame();
        if (Window) {
            if (Window->IsOpened()) {
                Window->HideAll();
            } else {
                Window->Open(); // opening hides the hint parts
            }
        }
        _currentStepIndex = stepIndex;
        // The sign is tested first, as a negative index would turn huge in the cast. The condition
        // None then leaves the script waiting for FinishStep.
        if (stepIndex < 0 || static_cast<size_t>(stepIndex) >= _steps.size()) {
            Log::Error("Tutorial {} has no step {}", TokenPrefix(), stepIndex);
            _nextStepCondition = TutorialNextStepCondition::None;
            _nextStepConditionParam = {};
            return;
        }
        const TutorialStep step = _steps[static_cast<size_t>(stepIndex)]();
        _nextStepCondition = step.Condition;
        _nextStepConditionParam = step.Param;
        Log::Debug("tutorial step {}", stepIndex);
        if (_nextStepCondition != TutorialNextStepCondition::GoToNextStep || IsLastStep()) {
            return;
        }
        // If steps 0 and 1 return GoToNextStep and step 2 returns Tap, one StartStep(0) call ends
        // with index 2.
        stepIndex = _currentStepIndex + 1;
        tutorialId = -1;
        blockedButtons = true;
    }
}

void TutorialStepsBase::FinishTutorial() {
    _currentTutorialId = -1;
    _currentStepIndex = -1;
    if (Window && Window->IsOpened()) {
        Window->Close();
    }
}

void TutorialStepsBase::CloseAllWindows() {
    // Copied first, since closing a window can change the list being walked.
    std::vector<BaseWindow*> windows;
    for (BaseWindow* window : BaseWindow::GetOpenedWindows()) {
        if (window != Hud) {
            windows.push_back(window);
        }
    }
    for (BaseWindow* window : windows) {
        window->Close();
    }
}

} // namespace maskfire
