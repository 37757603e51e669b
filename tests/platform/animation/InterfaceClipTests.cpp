/*
 * Plays clips on interface elements and checks the position, scale, alpha and colour they produce,
 * through both AnimationPlayer and AnimationController. Position keys are offsets from the place
 * the game gave the element, its rest, so the expected values are the rest plus the interpolated
 * key. Alpha goes to a CanvasGroup where the element has one and otherwise to the image's own
 * colour. Two tests set the time scale to 0, and there the choice between real and game time
 * decides whether a clip moves at all.
 */
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace maskfire::test {
namespace {

constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 YELLOW{1.0f, 0.9f, 0.2f, 1.0f};

class InterfaceClipTest : public EngineFixture {
protected:
    void SetUp() override { _engine->AddSystem(std::make_unique<AnimationSystem>()); }

    // The position given here becomes the rest that the clips move around. A null parent makes a
    // root element.
    GameObject& Element(const std::string& name, GameObject* parent, glm::vec2 position) {
        GameObject& object = GetScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        object.AddScript<RectTransform>().SetAnchoredPosition(position);
        return object;
    }
    // Dereferences the RectTransform without a check, so it is meant for objects made by Element.
    static glm::vec2 At(const GameObject& object) { return object.GetScript<RectTransform>()->AnchoredPosition(); }
};

// The info line: slides up 50 into place and fades in, its label turning yellow.
std::shared_ptr<AnimationClip> InfoLineClip() {
    auto clip = std::make_shared<AnimationClip>("Show", 1.0f, false);
    clip->AddAnchoredPositionKey("", 0.0f, {0.0f, -50.0f});
    clip->AddAnchoredPositionKey("", 0.5f, {0.0f, 0.0f});
    clip->AddAlphaKey("", 0.0f, 0.0f);
    clip->AddAlphaKey("", 0.25f, 1.0f);
    clip->AddColorKey("Label", 0.0f, WHITE);
    clip->AddColorKey("Label", 1.0f, YELLOW);
    // A track whose element cannot be found must not disturb the other tracks of the clip.
    clip->AddAlphaKey("Missing", 0.0f, 0.5f); // an element the line does not have
    return clip;
}

TEST_F(InterfaceClipTest, ClipMovesFadesAndColoursOnRealTimeWhileTheGameIsPaused) {
    GameObject& line = Element("InfoLine", nullptr, {200.0f, 300.0f});
    auto& group = line.AddScript<CanvasGroup>();
    GameObject& label = Element("Label", &line, {0.0f, 0.0f});
    auto& text = label.AddScript<UiText>();
    auto& player = line.AddScript<AnimationPlayer>();
    player.AddClip(InfoLineClip());
    player.SetUnscaledTime(true);

    GetEngine().GetClock().SetTimeScale(0.0f);
    ASSERT_TRUE(player.Play("Show"));
    // The slide is half done, so the offset is -25 and the line stands at 275. The fade has just
    // finished, and the label is a quarter of the way to yellow: blue is 1 - 0.25 * 0.8 = 0.8.
    Tick(15); // 0.25 s of real time
    EXPECT_NEAR(At(line).y, 300.0f - 25.0f, 0.5f);
    EXPECT_FLOAT_EQ(At(line).x, 200.0f);
    EXPECT_NEAR(group.Alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(text.Color.b, glm::mix(WHITE, YELLOW, 0.25f).b, 0.01f);
    // 1.25 s in total, past the end. The last keys must be applied exactly, hence the comparisons
    // without tolerance.
    Tick(60);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(At(line), glm::vec2(200.0f, 300.0f));
    EXPECT_EQ(text.Color, YELLOW);

    // On game time the same clip holds still while paused.
    player.SetUnscaledTime(false);
    // The time scale is still 0. Play applies the first key, 300 - 50 = 250, and no later key is
    // reached.
    player.Play("Show");
    Tick(30);
    EXPECT_EQ(At(line), glm::vec2(200.0f, 250.0f));
}

TEST_F(InterfaceClipTest, RestPositionFollowsTheGameAndReplaysDoNotDrift) {
    GameObject& entry = Element("Entry", nullptr, {0.0f, 0.0f});
    auto& image = entry.AddScript<UiImage>();
    auto nudge = std::make_shared<AnimationClip>("Nudge", 0.5f, false);
    nudge->AddAnchoredPositionKey("", 0.0f, {0.0f, 0.0f});
    nudge->AddAnchoredPositionKey("", 0.5f, {30.0f, 0.0f});
    nudge->AddAlphaKey("", 0.0f, 0.2f); // no input group: the image's own alpha
    auto& player = entry.AddScript<AnimationPlayer>();
    player.AddClip(nudge);

    player.Play("Nudge");
    // Forty frames are about 0.67 s, enough to finish the half-second clip.
    Tick(40);
    EXPECT_EQ(At(entry), glm::vec2(30.0f, 0.0f));
    EXPECT_FLOAT_EQ(image.Color.a, 0.2f);
    player.Play("Nudge");
    Tick(40);
    // If the replay took the current place as its rest, the entry would end at 60.
    EXPECT_EQ(At(entry), glm::vec2(30.0f, 0.0f)) << "a replay starts from the same rest";

    // The game places the pooled entry elsewhere: the clip now plays around that place.
    entry.GetScript<RectTransform>()->SetAnchoredPosition({100.0f, -40.0f});
    player.Play("Nudge");
    // Half the clip gives half of the 30 offset, so x is 100 + 15.
    Tick(15);
    EXPECT_NEAR(At(entry).x, 115.0f, 0.5f);
    EXPECT_FLOAT_EQ(At(entry).y, -40.0f);
    Tick(30);
    EXPECT_EQ(At(entry), glm::vec2(130.0f, -40.0f));
}

TEST_F(InterfaceClipTest, ControllerStatesAnimateInterfaceTracksOnRealTime) {
    // The finger: "Click" presses it (scale) and dims it; "Swipe" slides it.
    auto click = std::make_shared<AnimationClip>("click", 0.4f, true);
    click->AddScaleKey("", 0.0f, glm::vec3(1.0f));
    click->AddScaleKey("", 0.2f, glm::vec3(0.8f));
    // The press returns to its starting scale, so the loop has no jump.
    click->AddScaleKey("", 0.4f, glm::vec3(1.0f));
    click->AddAlphaKey("", 0.0f, 1.0f);
    click->AddAlphaKey("", 0.2f, 0.6f);
    click->AddAlphaKey("", 0.4f, 1.0f);
    auto swipe = std::make_shared<AnimationClip>("swipe", 1.0f, true);
    swipe->AddAnchoredPositionKey("", 0.0f, {-100.0f, 0.0f});
    swipe->AddAnchoredPositionKey("", 1.0f, {100.0f, 0.0f});
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Click", click);
    data->AddState(0, "Swipe", swipe);

    GameObject& finger = Element("Finger", nullptr, {10.0f, 20.0f});
    auto& image = finger.AddScript<UiImage>();
    auto& controller = finger.AddScript<AnimationController>(data);
    controller.SetUnscaledTime(true);
    GetEngine().GetClock().SetTimeScale(0.0f);
    controller.Play("Click");
    Tick(12); // 0.2 s
    EXPECT_NEAR(finger.GetTransform().LocalScale().x, 0.8f, 0.01f);
    EXPECT_NEAR(image.Color.a, 0.6f, 0.01f);
    // Swipe has no alpha track, so the 0.6 left by Click must go back to the image's own 1.
    controller.Play("Swipe");
    Tick(30);
    EXPECT_NEAR(At(finger).x, 10.0f, 0.5f) << "half way along the swipe, around its rest";
    EXPECT_FLOAT_EQ(image.Color.a, 1.0f) << "a state without the track leaves it at rest";
}

} // namespace
} // namespace maskfire::test
