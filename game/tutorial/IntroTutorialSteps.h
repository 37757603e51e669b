#pragma once

#include "game/tutorial/TutorialStepsBase.h"

namespace maskfire {

// The shooting hint of the first level: the player stands still under a dimmed screen that
// tells how to walk and that the hero shoots by himself, until Continue is pressed.
class IntroTutorialSteps : public TutorialStepsBase {
public:
    IntroTutorialSteps(GameModel* game, MapModel* map, HUD* hud, TutorialWindow* window);

    std::string_view TokenPrefix() const override { return "tutorial_0"; }
    void FinishTutorial() override;

private:
    TutorialStep ShowShotHint();

    // The hint gives back the steering it took: a level still waiting in its menu stays still.
    bool _inputWasPlaying = false;
};

} // namespace maskfire
