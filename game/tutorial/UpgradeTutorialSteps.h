#pragma once

#include "game/tutorial/TutorialStepsBase.h"
#include "game/ui/hud/GamePlayElement.h"
#include "platform/tween/TweenService.h"

#include <glm/vec3.hpp>

#include <string>

namespace maskfire {

class BaseButton;

// The inventory walk-through on the menu of the level after the first: open the inventory, tap
// the new weapon, take it on, close the inventory, press play. The finger glides from button to
// button and only the button it points at takes clicks. A step whose button is not on screen
// (or cannot be pressed) is passed over, so the walk-through never holds the player.
class UpgradeTutorialSteps : public TutorialStepsBase {
public:
    // The inventory window opens before the finger moves on to its weapon.
    static constexpr float WEAPON_FINGER_DELAY = 0.5f;

    UpgradeTutorialSteps(GameModel* game, MapModel* map, HUD* hud, TutorialWindow* window);
    ~UpgradeTutorialSteps() override;

    std::string_view TokenPrefix() const override { return "tutorial_1"; }
    void FinishTutorial() override;

    // The button of the element the steps point at: on screen, the top window's first, then the
    // menu's registered elements, then any tagged element of the interface; none when none is
    // on screen.
    BaseButton* ElementButton(GamePlayElement element) const;

private:
    enum class FingerStart : int32_t { Root = 0, Delayed = 1, FromLast = 2 };
    // Points at the element's button and lets only it through; `keepPosition`: the next glide
    // starts where this one started.
    TutorialStep PointAt(int32_t step, GamePlayElement element, FingerStart start, bool keepPosition);

    void ShowTip(const std::string& token, BaseButton& button);

    glm::vec3 _fingerPos{0.0f};
    TweenHandle _delayedFinger;
};

} // namespace maskfire
