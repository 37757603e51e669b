/*
 * Tests the tutorials on the running game, from the rules for steps up to the two real scripts. A
 * step returns a condition; the model finishes it when a matching tap, button, event, task or
 * window report arrives, then starts the next step or ends the script and raises TutorEnd. A step
 * cannot be finished in the frame it started in, which is why many tests Tick before acting. The
 * fixtures build on each other: TutorialTest stands at the shooting hint, and UpgradeTutorialTest
 * finishes it, wins the level and stands at the walk-through.
 */
#include "framework/tools/AppEventsProvider.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/InputModel.h"
#include "game/tutorial/CustomTutorialFingerAnchor.h"
#include "game/tutorial/IntroTutorialSteps.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialModel.h"
#include "game/tutorial/TutorialStepsBase.h"
#include "game/tutorial/TutorialWindow.h"
#include "game/tutorial/UpgradeTutorialSteps.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "game/ui/windows/PauseWindow.h"
#include "game/ui/windows/SettingsWindow.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace maskfire::test {
namespace {

// A script made of the given step results, for the model's rules on their own.
class ScriptedSteps : public TutorialStepsBase {
public:
    ScriptedSteps(TutorialWindow* window, std::vector<TutorialStep> steps, std::vector<int>* started)
        : TutorialStepsBase(nullptr, nullptr, nullptr, window) {
        std::vector<StepFunction> functions;
        for (size_t i = 0; i < steps.size(); ++i) {
            // Each function holds its own copy of its step and index, and notes the index when it
            // is run. The list behind `started` is not copied, so it must outlive the script.
            functions.push_back([step = steps[i], started, i] {
                if (started) {
                    started->push_back(static_cast<int>(i));
                }
                return step;
            });
        }
        RegisterTutorialSteps(std::move(functions));
    }
    std::string_view TokenPrefix() const override { return "test"; }
};

// The shipped game on its first level, where the shooting hint has started.
class TutorialTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGameWithTutorials());
        game = Get<GameModel>();
        tutorial = Get<TutorialModel>();
        hud = GameUI::Get<HUD>();
        window = GameUI::Get<TutorialWindow>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(window, nullptr);
        // Subscribed after the hint has started, so `ends` counts finished scripts from 0:
        // finishing the hint makes it 1, and a script after that makes it 2.
        tutorial->TutorEnd.Subscribe(this, [this] { ++ends; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed while the model still exists.
        tutorial->TutorEnd.Unsubscribe(this);
        GameFixture::TearDown();
    }

    static glm::vec2 Middle(BaseButton& button) {
        const auto corners = button.GetRectTransform()->Geometry().ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // A press and, `held` seconds later, its release, as a finger makes them.
    void Tap(glm::vec2 at, float held = FRAME) {
        PressPointer(at);
        Tick();
        ReleasePointer(at);
        // The release comes in a single frame that lasts `held` seconds, so the clock moves on by
        // exactly that much between press and release.
        Tick(1, held);
    }
    // The Tap overloads here hide the one in GameFixture, so a button goes through the version
    // above with its default hold of one frame.
    void Tap(BaseButton& button) { Tap(Middle(button)); }
    // Runs a script of the given steps in place of whatever runs.
    void Run(std::vector<TutorialStep> steps) {
        // The new script replaces a running one, so a test may call this repeatedly without
        // finishing the last. `started` is not cleared and goes on growing across runs.
        tutorial->StartSteps(std::make_unique<ScriptedSteps>(window, std::move(steps), &started), 99, 0, true);
    }
    // Without a script the result is -2, which cannot be taken for a step, as those count from 0.
    int Step() const { return tutorial->Steps() ? tutorial->Steps()->CurrentStepIndex() : -2; }
    void FinishIntro() {
        ASSERT_TRUE(tutorial->IsActive());
        Tick(); // not in the frame the hint appeared in
        Tap(*window->Continue());
        ASSERT_FALSE(tutorial->IsActive());
    }
    // Clears the first level and presses the result's button, as a player does.
    void WinFirstLevel() {
        // Works on whichever level is being played; the walk-through test calls it again on the
        // second one. It waits up to 900 frames, or 15 seconds, for the button, then half a second
        // more before tapping where it has come to rest.
        WinWindow* result = GameUI::Get<WinWindow>();
        ASSERT_NE(result, nullptr);
        game->CompleteLevel(true);
        for (int frame = 0; frame < 900 && !result->GetParts().NextButton->Owner()->ActiveInHierarchy(); ++frame) {
            Tick();
        }
        Tick(30);
        Tap(*result->GetParts().NextButton);
        ASSERT_FALSE(result->IsOpened());
    }

    GameModel* game = nullptr;
    TutorialModel* tutorial = nullptr;
    HUD* hud = nullptr;
    TutorialWindow* window = nullptr;
    std::vector<int> started;
    int ends = 0;
};

TEST_F(TutorialTest, TheShootingHintHoldsThePlayerUntilContinueAndIsRememberedInTheSave) {
    ASSERT_TRUE(tutorial->IsActive());
    ASSERT_NE(dynamic_cast<IntroTutorialSteps*>(tutorial->Steps()), nullptr);
    const TutorialWindow::Parts& parts = window->GetParts();
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(parts.SwipeTutor->ActiveInHierarchy());
    EXPECT_TRUE(parts.TouchBlocker->ActiveInHierarchy());
    EXPECT_EQ(Get<InputModel>()->State(), InputState::Pause);
    ASSERT_NE(TutorialFinger::CurrentFinger(), nullptr);
    EXPECT_EQ(TutorialFinger::CurrentFinger()->Animation(), FingerAnimation::Swipe);

    // The in-level pause button is let through neither by the gate nor past the blocker.
    MainGameWindow* inLevel = GameUI::Get<MainGameWindow>();
    ASSERT_TRUE(inLevel->IsOpened());
    Tick(30);
    Tap(*inLevel->GetParts().PauseButton);
    // The tap above goes through the pointer and meets the blocker, while SimulateClick goes to
    // the button directly and meets the gate. Both ways have to be closed.
    inLevel->GetParts().PauseButton->SimulateClick();
    EXPECT_FALSE(GameUI::Get<PauseWindow>()->IsOpened());
    // Dragging does not walk.
    const glm::vec3 before = game->Player()->View()->Owner()->GetTransform().Position();
    // Moves for 20 frames and holds for 20 more, long enough for a walk to show if input got
    // through.
    Drag({270.0f, 500.0f}, {400.0f, 700.0f}, 20, 20);
    EXPECT_LT(glm::distance(before, game->Player()->View()->Owner()->GetTransform().Position()), 0.01f);
    EXPECT_TRUE(tutorial->IsActive());

    Tap(*window->Continue());
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(TutorialFinger::CurrentFinger(), nullptr);
    EXPECT_EQ(BaseButton::AllowedTutorialButton, nullptr);
    EXPECT_EQ(Get<InputModel>()->State(), InputState::Play);
    EXPECT_TRUE(game->Flags.Has(GameFlag::ShotTutorial));
    // Loaded from the store instead of asking the running model, which proves that finishing the
    // hint has saved the game.
    const auto saved = GameSave::Load();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->Game, nullptr);
    EXPECT_TRUE(saved->Game->Flags.Has(GameFlag::ShotTutorial));
    // This flag covers both tutorials' bits, so having one of them set must not be enough for Has.
    EXPECT_FALSE(saved->Game->Flags.Has(GameFlag::InventoryTutorial));

    // Once over, it reacts to nothing and a restarted level does not bring it back.
    Tap(*window->Continue());
    EXPECT_EQ(ends, 1);
    game->RestartLevel();
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_EQ(Get<InputModel>()->State(), InputState::Play); // the first level plays at once, unheld
}

TEST_F(TutorialTest, ALevelStartedAgainBeforeContinueShowsTheHintAgainAndOneClickStillFinishesIt) {
    // Starts the hint a second time while the first is still waiting. If the button were hooked up
    // twice, a single tap would count two clicks or two ends below.
    game->RestartLevel();
    ASSERT_TRUE(tutorial->IsActive());
    Tick();
    int clicks = 0;
    // The handler refers to a local variable, so it has to be unsubscribed before the test
    // returns.
    BaseButton::AnyButtonClickedEvent.Subscribe(this, [&clicks] { ++clicks; });
    Tap(*window->Continue());
    BaseButton::AnyButtonClickedEvent.Unsubscribe(this);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_EQ(ends, 1);
}

TEST_F(TutorialTest, ATapIsAPressReleasedWithinHalfASecond) {
    FinishIntro();
    struct Case {
        const char* Name;
        float Held;
        bool Finishes;
    };
    // The limit itself is already too long: 0.49 seconds finishes the step, 0.5 does not.
    for (const Case& c : {Case{"0.49 s", 0.49f, true}, Case{"0.5 s", 0.5f, false}, Case{"1 s", 1.0f, false}}) {
        // The second step waits for nothing in particular, so success leaves the script at step 1
        // instead of ending it, where Step would give -2.
        Run({{TutorialNextStepCondition::Tap, {}}, {TutorialNextStepCondition::None, {}}});
        Tick();
        Tap({100.0f, 100.0f}, c.Held);
        EXPECT_EQ(Step(), c.Finishes ? 1 : 0) << c.Name;
    }
}

TEST_F(TutorialTest, EachConditionFinishesItsStepOnlyWithItsOwnParameter) {
    FinishIntro();
    struct Case {
        const char* Name;
        TutorialStep Step;
        std::function<void()> Wrong;
        std::function<void()> Right;
    };
    TutorialModel* model = tutorial;
    SettingsWindow* settings = GameUI::Get<SettingsWindow>();
    // Each case first tries something close that must leave the step alone, then the real trigger;
    // a case without a `Right` has no trigger to try. The order matters: the windows opened by the
    // "window opened" case are the ones the "window closed" case closes.
    const Case cases[] = {
        {"task",
         {TutorialNextStepCondition::FinishedTask, int32_t{7}},
         [model] { model->OnTaskFinished(6); },
         [model] { model->OnTaskFinished(7); }},
        {"game event",
         {TutorialNextStepCondition::Action, EnumValue::Of(GameEvents::LevelComplete)},
         [] { AppEventsProvider::TriggerEvent(GameEvents::LevelFail); },
         [] { AppEventsProvider::TriggerEvent(GameEvents::LevelComplete); }},
        {"same number of another enumeration",
         {TutorialNextStepCondition::Action, EnumValue::Of(TutorialType::Inventory)},
         [] { AppEventsProvider::TriggerEvent(EnumValue::Of(TutorialType::Inventory), {}); },
         nullptr},
        {"window opened",
         {TutorialNextStepCondition::UIOpened, std::type_index(typeid(SettingsWindow))},
         [] { GameUI::Get<PauseWindow>()->Open(); },
         [settings] { settings->Open(); }},
        {"window closed",
         {TutorialNextStepCondition::UIClosed, std::type_index(typeid(SettingsWindow))},
         [] { GameUI::Get<PauseWindow>()->Close(); },
         [settings] { settings->Close(); }},
        {"a task id for a game event",
         {TutorialNextStepCondition::Action, int32_t{16}},
         [] { AppEventsProvider::TriggerEvent(GameEvents::LevelComplete); },
         nullptr},
    };
    for (const Case& c : cases) {
        // Starts afresh at step 0, whatever the case before left running.
        Run({c.Step, {TutorialNextStepCondition::None, {}}});
        Tick();
        c.Wrong();
        Tick();
        EXPECT_EQ(Step(), 0) << c.Name;
        if (c.Right) {
            c.Right();
            Tick(30); // a window's opened event comes when its animation ends
            EXPECT_EQ(Step(), 1) << c.Name;
        }
        // Ends the script if the case reached step 1. Otherwise it just moves on to step 1, and
        // the next Run replaces it.
        tutorial->FinishStep();
        Tick(30);
    }
}

TEST_F(TutorialTest, ASkippedStepStartsTheNextInTheSameFrameWhichTheSameInputCannotFinish) {
    FinishIntro();
    // Steps 1 and 3 skip themselves, so one finish carries the script from 0 to 2 and the next
    // from 2 past the end.
    Run({{TutorialNextStepCondition::None, {}},
         {TutorialNextStepCondition::GoToNextStep, {}},
         {TutorialNextStepCondition::None, {}},
         {TutorialNextStepCondition::GoToNextStep, {}}});
    tutorial->FinishStep(); // the frame the script started in
    EXPECT_EQ(Step(), 0);
    Tick();
    started.clear();
    tutorial->FinishStep();
    // Step 1 ran and passed on within the same call: the rule about the starting frame holds back
    // outside input, not a step that skips itself.
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_EQ(Step(), 2);
    tutorial->FinishStep();
    // Step 2 started in this very frame, so a second finish is ignored until after the next Tick.
    EXPECT_EQ(Step(), 2);
    Tick();
    // The last step skips itself: the script is done.
    tutorial->FinishStep();
    EXPECT_FALSE(tutorial->IsActive());
    // One end for the shooting hint and one for this script.
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(window->IsOpened());
}

TEST_F(TutorialTest, ATipTypesItselfOutAndATapMeanwhileShowsItWholeInsteadOfGoingOn) {
    FinishIntro();
    Run({{TutorialNextStepCondition::Tap, {}}, {TutorialNextStepCondition::None, {}}});
    const std::string tip = "twentycharacterstips";
    ASSERT_EQ(tip.size(), 20u);
    window->ShowTip(tip, nullptr);
    UiText* text = window->GetParts().TipText;
    // No character is shown at first, and -1 later means no limit, which is how a fully typed tip
    // is recognised.
    EXPECT_EQ(text->MaxVisibleCharacters, 0);
    Tick(18); // 0.3 s
    // 20 characters in 0.6 seconds make 0.03 seconds each, so 0.3 seconds show about 10. One
    // either way is allowed for rounding.
    EXPECT_NEAR(text->MaxVisibleCharacters, 10, 1);
    EXPECT_TRUE(window->IsPlayingTipAnim());
    // The first tap is spent on completing the text; the second, with nothing left to type,
    // finishes the step.
    Tap({100.0f, 100.0f});
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(window->IsPlayingTipAnim());
    EXPECT_EQ(text->MaxVisibleCharacters, -1);
    Tap({100.0f, 100.0f});
    EXPECT_EQ(Step(), 1);

    // Left alone, the 20 characters take 0.6 s.
    window->ShowTip(tip, nullptr);
    // 34 frames are 0.57 seconds, just short of the end, and 4 more make 0.63, just past it.
    Tick(34);
    EXPECT_TRUE(window->IsPlayingTipAnim());
    Tick(4);
    EXPECT_FALSE(window->IsPlayingTipAnim());
    EXPECT_EQ(text->MaxVisibleCharacters, -1);
}

TEST_F(TutorialTest, AButtonPressWhileTheTipTypesStillFinishesItsStep) {
    FinishIntro();
    BaseButton* pause = GameUI::Get<MainGameWindow>()->GetParts().PauseButton;
    Run({{TutorialNextStepCondition::PressedButton, pause}, {TutorialNextStepCondition::None, {}}});
    // The scripted step merely returns a condition, so the gate is opened for this button by hand.
    BaseButton::AllowedTutorialButton = pause;
    Tick();
    // At 0.03 seconds a character this takes about a second, while the tap comes within a few
    // frames. Unlike a step that waits for a tap, a button step must not spend the press on
    // completing the text.
    window->ShowTip("a tip long enough to be typing still", nullptr);
    Tick();
    Tap(*pause);
    EXPECT_EQ(Step(), 1); // the press has opened the pause window: it cannot be asked for again
    EXPECT_TRUE(GameUI::Get<PauseWindow>()->IsOpened());
}

TEST_F(TutorialTest, TheFingerOnAnElementWithoutAButtonKeepsTheOldOne) {
    FinishIntro();
    TutorialFinger::ShowOnHud(GamePlayElement::PlayButton);
    TutorialFinger* first = TutorialFinger::CurrentFinger();
    ASSERT_NE(first, nullptr);
    // Shown this way the finger sits on the button at once, without a glide, at the offset used
    // for a button that has no anchor of its own.
    EXPECT_EQ(first->Owner()->GetTransform().Parent(), &hud->GetParts().PlayButton->Owner()->GetTransform());
    EXPECT_EQ(first->GetRectTransform()->AnchoredPosition(), glm::vec2(0.0f, 30.0f));
    // The stage element has an anchor but no button, so there is nothing to point at and the call
    // must leave the current finger alone.
    auto& bare = hud->GetParts().Stage->Owner()->AddScript<CustomTutorialFingerAnchor>();
    TutorialFinger::Show(bare);
    EXPECT_EQ(TutorialFinger::CurrentFinger(), first);
    TutorialFinger::RemoveFinger();
    EXPECT_EQ(TutorialFinger::CurrentFinger(), nullptr);
}

TEST_F(TutorialTest, TheFingerGlidesFromItsStartToTheButtonThenClicksOnItAtItsAnchor) {
    FinishIntro();
    MainGameWindow* inLevel = GameUI::Get<MainGameWindow>();
    Tick(30);
    // Both buttons come from the in-level window: `inventory` is its pause button, which has no
    // anchor, and `play` is the button of its first item, which is given one below.
    BaseButton& inventory = *inLevel->GetParts().PauseButton;
    BaseButton& play = *inLevel->GetParts().HudItems[0]->GetParts().Button;
    auto& anchor = play.Owner()->AddScript<CustomTutorialFingerAnchor>();
    anchor.Anchor = {40.0f, -20.0f};
    anchor.Scale = glm::vec3(1.5f);
    anchor.Rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));

    // From the root's anchored origin: the middle of the screen.
    TutorialFinger::Show(inventory, glm::vec3(0.0f));
    TutorialFinger* finger = TutorialFinger::CurrentFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->GetRectTransform()->AnchoredPosition(), glm::vec2(0.0f));
    // While it glides the finger hangs under the UI root; on arrival it becomes a child of the
    // button, and its position then counts from there.
    EXPECT_EQ(finger->Owner()->GetTransform().Parent(), GameUI::Root());
    Tick(30);
    EXPECT_TRUE(finger->Gliding());
    // After 30 frames it is still on its way, and after 62, a little over a second, it has
    // arrived.
    Tick(32);
    EXPECT_FALSE(finger->Gliding());
    EXPECT_EQ(finger->Animation(), FingerAnimation::Click);
    EXPECT_EQ(finger->Owner()->GetTransform().Parent(), &inventory.Owner()->GetTransform());
    EXPECT_EQ(finger->GetRectTransform()->AnchoredPosition(), glm::vec2(0.0f, 30.0f));

    // On from a given point to a button with an anchor; the same finger goes.
    const glm::vec3 start{100.0f, 200.0f, 0.0f};
    TutorialFinger::Show(play, start);
    EXPECT_EQ(TutorialFinger::CurrentFinger(), finger);
    // The start point is a position in the scene, not an anchored offset, so it is compared with
    // Position.
    EXPECT_LT(glm::distance(finger->GetRectTransform()->Position(), start), 0.5f);
    Tick(62);
    EXPECT_EQ(finger->Owner()->GetTransform().Parent(), &play.Owner()->GetTransform());
    EXPECT_EQ(finger->GetRectTransform()->AnchoredPosition(), anchor.Anchor);
    EXPECT_NEAR(finger->Owner()->GetTransform().LocalScale().x, 1.5f, 1e-5f);
    const glm::quat turned = finger->Owner()->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(glm::abs(glm::dot(turned, anchor.Rotation)), 1.0f, 1e-4f);
    // Clicking presses the hand in and lets it go again.
    const RectTransform* hand = finger->Hand();
    // Follows the hand for a second and keeps its smallest scale, since the moment of the press
    // within the click animation is not fixed here. The hand is scaled on its own, apart from the
    // 1.5 set on the finger.
    float smallest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Tick();
        smallest = std::min(smallest, hand->Owner()->GetTransform().LocalScale().x);
    }
    EXPECT_LT(smallest, 0.9f);
    TutorialFinger::RemoveFinger();
}

// The walk-through on the second level's menu after the first level was won.
class UpgradeTutorialTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // The hint has to be finished before the level is won, and the weapon has to be owned by
        // then, since the walk-through starts when the result is closed and leads to that weapon.
        FinishIntro();
        // The weapon the first level's door waits for.
        won = Get<ItemsModel>()->Add(ItemClass::Weapon, ItemType::Shotgun);
        ASSERT_NE(won, nullptr);
        WinFirstLevel();
        ASSERT_TRUE(hud->IsOpened());
        ASSERT_TRUE(tutorial->IsActive());
        ASSERT_NE(dynamic_cast<UpgradeTutorialSteps*>(tutorial->Steps()), nullptr);
    }
    std::shared_ptr<ItemData> won;
};

TEST_F(UpgradeTutorialTest, TheResultPressThatStartsItDoesNotFinishItsFirstStep) {
    // The tap on the result's button also starts this script. Were that same press passed on to
    // the new step, the index would already be 1.
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(BaseButton::AllowedTutorialButton, hud->GetParts().InventoryButton);
    EXPECT_TRUE(window->GetParts().TipPanel->ActiveInHierarchy());
    // The player has to reach the button under the window, so here the gate alone keeps the others
    // from being clicked.
    EXPECT_FALSE(window->GetParts().TouchBlocker->ActiveInHierarchy());
}

TEST_F(UpgradeTutorialTest, OnlyTheButtonTheFingerPointsAtTakesClicks) {
    // 70 frames are about 1.2 seconds, enough for the finger's glide to end on its button.
    Tick(70);
    TutorialFinger* finger = TutorialFinger::CurrentFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->TargetButton(), hud->GetParts().InventoryButton);
    EXPECT_EQ(finger->Owner()->GetTransform().Parent(), &hud->GetParts().InventoryButton->Owner()->GetTransform());
    // Settings and play are pressed in vain.
    Tap(*hud->GetParts().SettingsButton);
    Tap(*hud->GetParts().PlayButton);
    EXPECT_FALSE(GameUI::Get<SettingsWindow>()->IsOpened());
    EXPECT_TRUE(hud->IsOpened());
    EXPECT_EQ(Step(), 0);

    // Each step's own button leads on: the inventory, the won weapon, take it on, close, play.
    Tap(*hud->GetParts().InventoryButton);
    // The tap above has finished step 0, so the list starts at 1. The guard allows one round more
    // than needed and keeps a stuck script from looping forever.
    std::vector<int> steps;
    for (int guard = 0; guard < 5 && tutorial->IsActive(); ++guard) {
        steps.push_back(Step());
        BaseButton* pointed = BaseButton::AllowedTutorialButton;
        ASSERT_NE(pointed, nullptr);
        const int before = Step();
        Tick(70);
        ASSERT_NE(TutorialFinger::CurrentFinger(), nullptr);
        EXPECT_EQ(TutorialFinger::CurrentFinger()->TargetButton(), pointed) << "step " << before;
        if (pointed != hud->GetParts().PlayButton) {
            // Play would start the level in the middle of the walk-through, so it is tried at each
            // earlier step and must change nothing.
            hud->GetParts().PlayButton->SimulateClick();
            EXPECT_EQ(Step(), before);
        }
        Tap(*pointed);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(game->ChosenWeapon(*won));
    EXPECT_FALSE(GameUI::Get<InventoryWindow>()->IsOpened());
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(hud->IsOpened()); // play was the last step
    EXPECT_EQ(TutorialFinger::CurrentFinger(), nullptr);
    EXPECT_TRUE(game->Flags.Has(GameFlag::InventoryTutorial));
    // The flag has to be in the stored game as well, or the walk-through would return after a
    // restart.
    const auto saved = GameSave::Load();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->Game->Flags.Has(GameFlag::InventoryTutorial));

    // The next level shows neither tutorial.
    WinFirstLevel();
    EXPECT_FALSE(tutorial->IsActive());
}

TEST_F(UpgradeTutorialTest, AStepWhoseButtonCannotBePressedIsPassedOver) {
    // Disables the button of the step before play. The script must go from taking the weapon on
    // straight to play, without ever pointing at this one.
    hud->GetParts().MapButton->SetInteractable(false);
    Tick(70);
    Tap(*hud->GetParts().InventoryButton);
    for (int guard = 0; guard < 5 && BaseButton::AllowedTutorialButton != hud->GetParts().PlayButton; ++guard) {
        // Checked before each tap: a gate left on a button that takes no clicks would lock the
        // player out of everything.
        ASSERT_NE(BaseButton::AllowedTutorialButton, hud->GetParts().MapButton);
        Tick(70);
        Tap(*BaseButton::AllowedTutorialButton);
    }
    EXPECT_EQ(BaseButton::AllowedTutorialButton, hud->GetParts().PlayButton);
}

TEST_F(UpgradeTutorialTest, AFullLoadoutPassesOverTheGreyedTakeOnInsteadOfHoldingThePlayer) {
    // Three more guns fill the four slots, so the won Shotgun cannot be taken on.
    for (const ItemType type : {ItemType::Uzi, ItemType::Magnum, ItemType::AutomaticRifle}) {
        game->ChooseWeapon(Get<ItemsModel>()->Add(ItemClass::Weapon, type));
    }
    // Makes sure the setup worked: if the won weapon had found a slot, the take-on button would be
    // usable and nothing would be passed over.
    ASSERT_FALSE(game->ChosenWeapon(*won));
    Tick(70);
    Tap(*hud->GetParts().InventoryButton);
    for (int guard = 0; guard < 4 && BaseButton::AllowedTutorialButton != hud->GetParts().MapButton; ++guard) {
        Tick(70);
        ASSERT_NE(BaseButton::AllowedTutorialButton, nullptr) << "step " << Step();
        // Tapping the won weapon leads to the greyed button's step, which has to skip itself in
        // favour of the map button. Stopping at the greyed one would fail here, with the step
        // number in the message.
        ASSERT_TRUE(BaseButton::AllowedTutorialButton->Interactable()) << "step " << Step();
        Tap(*BaseButton::AllowedTutorialButton);
    }
    EXPECT_EQ(BaseButton::AllowedTutorialButton, hud->GetParts().MapButton);
    // Passing the step over must not take the weapon on behind the player's back.
    EXPECT_FALSE(game->ChosenWeapon(*won));
}

} // namespace
} // namespace maskfire::test
