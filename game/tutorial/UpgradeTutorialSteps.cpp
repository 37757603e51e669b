/*
 * Runs the five-step walk-through by finding a button for each tag and pointing at it. The
 * constructor registers one lambda per step, and each lambda calls PointAt, which looks the button
 * up, makes it the allowed one, shows tip and finger, and returns the press to wait for. The glide
 * depends on _fingerPos, which carries a button's position from one step to the next. One step
 * shows its finger through a delayed call, so _delayedFinger has to be killed before another step
 * starts or the object goes away.
 */
#include "game/tutorial/UpgradeTutorialSteps.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/GameUI.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialWindow.h"
#include "game/ui/hud/GamePlayElementUI.h"
#include "game/ui/hud/HUD.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace maskfire {
namespace {

// Accepts a tagged element only if the tag matches and both the element and the button found under
// it are active in the hierarchy; a null element gives null.
BaseButton* OnScreenButton(const GamePlayElementUI* tagged, GamePlayElement element) {
    if (!tagged || tagged->Element() != element || !tagged->Owner()->ActiveInHierarchy()) {
        return nullptr;
    }
    BaseButton* button = tagged->Owner()->GetScriptInChildren<BaseButton>(false, TypeMatch::Derived);
    return button && button->Owner()->ActiveInHierarchy() ? button : nullptr;
}

// Takes the first match in the order the tree search returns, so with two visible elements of one
// tag the later one is ignored.
BaseButton* FirstTaggedBelow(GameObject& root, GamePlayElement element) {
    std::vector<GamePlayElementUI*> tagged;
    root.GetScriptsInChildren(tagged);
    for (const GamePlayElementUI* candidate : tagged) {
        if (BaseButton* button = OnScreenButton(candidate, element)) {
            return button;
        }
    }
    return nullptr;
}

// A button without a rect counts as the origin, the same point the first glide starts from.
glm::vec3 WorldPosition(BaseButton& button) {
    RectTransform* rect = button.GetRectTransform();
    return rect ? rect->Position() : glm::vec3(0.0f);
}

} // namespace

UpgradeTutorialSteps::UpgradeTutorialSteps(GameModel* game, MapModel* map, HUD* hud, TutorialWindow* window)
    : TutorialStepsBase(game, map, hud, window) {
    // The order here is the order of the walk-through, and the first argument must follow it
    // because it picks the tip text.
    RegisterTutorialSteps({
        [this] { return PointAt(0, GamePlayElement::Inventory, FingerStart::Root, false); },
        [this] { return PointAt(1, GamePlayElement::InventoryWeapon, FingerStart::Delayed, false); },
        [this] { return PointAt(2, GamePlayElement::ActionButton, FingerStart::FromLast, true); },
        [this] { return PointAt(3, GamePlayElement::MapButton, FingerStart::FromLast, false); },
        [this] { return PointAt(4, GamePlayElement::PlayButton, FingerStart::FromLast, true); },
    });
}

// The delayed call captures this object, so it must not run after the object is gone.
UpgradeTutorialSteps::~UpgradeTutorialSteps() {
    _delayedFinger.Kill();
}

// Searches from the most specific place to the widest, and the first button on screen wins. The
// HUD is left out of the top-window search because its registered list is searched next.
BaseButton* UpgradeTutorialSteps::ElementButton(GamePlayElement element) const {
    // A window over the menu may carry its own element of the kind (its close button).
    if (BaseWindow* top = BaseWindow::TopWindow(); top && top != Hud && top->Owner()) {
        if (BaseButton* button = FirstTaggedBelow(*top->Owner(), element)) {
            return button;
        }
    }
    // Pooled list entries stay registered while they wait in the pool: only those on screen count.
    if (Hud) {
        for (const GamePlayElementUI* tagged : Hud->GamePlayElements) {
            if (BaseButton* button = OnScreenButton(tagged, element)) {
                return button;
            }
        }
    }
    Transform* root = GameUI::Root();
    return root ? FirstTaggedBelow(root->Owner(), element) : nullptr;
}

// Without a pressable button it returns GoToNextStep and leaves the allowed button, the finger and
// _fingerPos untouched. Otherwise the glide starts at the origin or at _fingerPos. With
// keepPosition the stored position stays: step 2 glides from the weapon and keeps that point, so
// step 3 starts from the weapon too, and step 4 starts from the map button.
TutorialStep UpgradeTutorialSteps::PointAt(int32_t step, GamePlayElement element, FingerStart start,
                                           bool keepPosition) {
    // A finger still waiting from the step before would otherwise appear on the old button.
    _delayedFinger.Kill();
    BaseButton* button = ElementButton(element);
    if (!button || !button->Interactable()) {
        return {TutorialNextStepCondition::GoToNextStep, {}};
    }
    // Set at once, even when the finger comes later, so the limit on clicks already holds during
    // the delay.
    BaseButton::AllowedTutorialButton = button;
    // Step 2 with the prefix "tutorial_1" asks for the token "tutorial_1_2".
    const std::string tip = fmt::format("{}_{}", TokenPrefix(), step);
    const glm::vec3 from = start == FingerStart::Root ? glm::vec3(0.0f) : _fingerPos;
    if (start == FingerStart::Delayed) {
        // The button may be destroyed during the delay; the Ref then yields null and neither tip
        // nor finger is shown.
        Ref<BaseButton> target = button;
        _delayedFinger = TweenService::Instance()
                             .DelayedCall(WEAPON_FINGER_DELAY,
                                          [this, target, from, tip] {
                                              if (BaseButton* pressed = target.Get()) {
                                                  // Placed once the window has opened around it.
                                                  ShowTip(tip, *pressed);
                                                  TutorialFinger::Show(*pressed, from);
                                                  // Read only now, because the button may have moved
                                                  // while its window opened.
                                                  _fingerPos = WorldPosition(*pressed);
                                              }
                                          })
                             .SetUnscaled(true);
    } else {
        ShowTip(tip, *button);
        TutorialFinger::Show(*button, from);
        if (!keepPosition) {
            _fingerPos = WorldPosition(*button);
        }
    }
    return {TutorialNextStepCondition::PressedButton, button};
}

void UpgradeTutorialSteps::ShowTip(const std::string& token, BaseButton& button) {
    if (Window) {
        Window->ShowTip(token, button.GetRectTransform());
    }
}

// The pending finger is killed before the visible one is removed, so that none can appear
// afterwards. The save comes last and so includes the flag set here.
void UpgradeTutorialSteps::FinishTutorial() {
    _delayedFinger.Kill();
    TutorialFinger::RemoveFinger();
    if (Game) {
        Game->Flags.Set(GameFlag::InventoryTutorial);
    }
    TutorialStepsBase::FinishTutorial();
    if (Window) {
        Window->HideAll();
    }
    GameSave::Save();
}

} // namespace maskfire
