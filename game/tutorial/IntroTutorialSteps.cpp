/*
 * Runs a tutorial of a single step: it takes the steering away, shows the hint with a swiping
 * finger and waits for the window's Continue button. FinishTutorial undoes this and records the
 * tutorial as done. The game and the window may each be null, and the code then skips their part.
 */
#include "game/tutorial/IntroTutorialSteps.h"

#include "framework/model/Models.h"
#include "framework/ui/BaseButton.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/InputModel.h"
#include "game/tutorial/CustomTutorialFingerAnchor.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialWindow.h"

namespace maskfire {

IntroTutorialSteps::IntroTutorialSteps(GameModel* game, MapModel* map, HUD* hud, TutorialWindow* window)
    : TutorialStepsBase(game, map, hud, window) {
    RegisterTutorialSteps({[this] { return ShowShotHint(); }});
}

TutorialStep IntroTutorialSteps::ShowShotHint() {
    const InputModel* input = Models::Get<InputModel>();
    // Has to be read before InputOff below. The "or" keeps an earlier yes, so showing the hint
    // again while steering is already off does not lose it.
    _inputWasPlaying = _inputWasPlaying || (input && input->State() == InputState::Play);
    if (Game) {
        Game->InputOff();
    }
    BaseButton* next = Window ? Window->Continue() : nullptr;
    if (Window) {
        Window->ShowShotTutor();
        Window->SetTouchBlockerState(true);
        if (CustomTutorialFingerAnchor* swipe = Window->GetParts().SwipeArea) {
            TutorialFinger::ShowOnUi(*swipe);
            TutorialFinger::PlayAnimation(FingerAnimation::Swipe);
        }
    }
    BaseButton::AllowedTutorialButton = next;
    if (!next) {
        // Nothing to press: the hint must not hold the player.
        return {TutorialNextStepCondition::GoToNextStep, {}};
    }
    return {TutorialNextStepCondition::PressedButton, next};
}

void IntroTutorialSteps::FinishTutorial() {
    TutorialFinger::RemoveFinger();
    TutorialStepsBase::FinishTutorial();
    if (Game) {
        // Set before the save at the end, so the stored progress already holds the flag.
        Game->Flags.Set(GameFlag::ShotTutorial);
    }
    if (Window) {
        Window->HideAll();
    }
    if (Game && _inputWasPlaying) {
        Game->InputOn();
    }
    GameSave::Save();
}

} // namespace maskfire
