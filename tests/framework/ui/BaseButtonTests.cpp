/*
 * Drives buttons through two routes, real pointer presses and releases fed to the input, and
 * SimulateClick, which skips the pointer, and checks what a click sets off. Each test builds its
 * elements on the fixture's canvas, whose centre is at screen point (540, 960), then counts
 * callbacks, events and sounds. Some of the state involved is static: the events shared by all
 * buttons, the tutorial gate, the hover flag and the active localization. The repeater tests
 * advance time in steps of 0.01 s, because the results depend on how long the pointer is held.
 */
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationsContainer.h"
#include "framework/ui/ButtonClickRepeater.h"
#include "platform/core/Log.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace maskfire {
enum class ButtonWord : int32_t { Play = 0, Quit = 1 };
// The two arrays are paired by position: Quit is second in both, which is how
// SetText(ButtonWord::Quit) comes to show "Quit". Keep them in the same order and of the same
// length when a word is added.
template <>
struct EnumTraits<ButtonWord> {
    static constexpr std::array Values{ButtonWord::Play, ButtonWord::Quit};
    static constexpr std::array<std::string_view, 2> Names{"Play", "Quit"};
};
} // namespace maskfire

namespace maskfire::test {
namespace {

class BaseButtonTest : public UiFixture {
protected:
    // The subscriptions made by Watch hold this by reference, so it has to be alive whenever a
    // watched button is clicked.
    struct Counts {
        int Callback = 0;
        int Clicked = 0;
        int Any = 0;
        std::vector<int> Sounds;
    };
    // The callback and ClickedEvent belong to the one button, while AnyButtonClickedEvent and
    // ClickSoundEvent are static. Any and Sounds would therefore also record clicks on other
    // buttons in the same test. The address of counts serves as the subscriber key.
    void Watch(BaseButton& button, Counts& counts) {
        button.SetCallback([&counts] { ++counts.Callback; });
        button.ClickedEvent.Subscribe(&counts, [&counts] { ++counts.Clicked; });
        BaseButton::AnyButtonClickedEvent.Subscribe(&counts, [&counts] { ++counts.Any; });
        BaseButton::ClickSoundEvent.Subscribe(&counts, [&counts](int id) { counts.Sounds.push_back(id); });
    }
};

TEST_F(BaseButtonTest, RealPointerClickRunsTheCallbackButNotOnACoveredButton) {
    BaseButton& open = Button("Open", nullptr, {200.0f, 100.0f}, {-200.0f, 0.0f});
    BaseButton& covered = Button("Covered", nullptr, {200.0f, 100.0f}, {200.0f, 0.0f});
    // The cover spans x 590..890 on screen and so hides the whole right button (640..840) but
    // leaves the left one (240..440) free. Its half-transparent colour doesn't matter: the image
    // still takes the pointer.
    Element("Cover", nullptr, {300.0f, 300.0f}, {200.0f, 0.0f}).AddScript<UiImage>().Color = {0, 0, 0, 0.5f};
    int openClicks = 0;
    int coveredClicks = 0;
    open.SetCallback([&] { ++openClicks; });
    covered.SetCallback([&] { ++coveredClicks; });

    Click({540.0f - 200.0f, 960.0f});
    EXPECT_EQ(openClicks, 1);
    Click({540.0f + 200.0f, 960.0f});
    EXPECT_EQ(coveredClicks, 0);

    // Pressing on one button and releasing on another clicks neither.
    Frame([](Input& input) { input.PressPointer({340.0f, 960.0f}); });
    // The release lands at x 540, between the two buttons, so the press on the left one gets no
    // release of its own and the count stays at 1.
    Frame([](Input& input) { input.ReleasePointer({540.0f, 1500.0f}); });
    EXPECT_EQ(openClicks, 1);

    // An input group that does not block the pointer lets the click through to the button.
    GetScene().Find("Cover")->AddScript<CanvasGroup>().BlocksRaycasts = false;
    // Same point as the blocked click above, and the image is still there; only the group's flag
    // has changed, so the count of 1 comes from this click alone.
    Click({740.0f, 960.0f});
    EXPECT_EQ(coveredClicks, 1);
}

TEST_F(BaseButtonTest, NonInteractableButtonDoesNothing) {
    BaseButton& button = Button("B");
    // With a sound id set, a click that got through would show up in Sounds as well, so the empty
    // list below means something.
    button.SetClickSound(3);
    Counts counts;
    Watch(button, counts);
    button.SetInteractable(false);
    // Both routes are tried while the button is off, since a check made only in the pointer path
    // would let SimulateClick through.
    button.SimulateClick();
    Click({540.0f, 960.0f});
    EXPECT_EQ(counts.Callback, 0);
    EXPECT_EQ(counts.Clicked, 0);
    EXPECT_EQ(counts.Any, 0);
    EXPECT_TRUE(counts.Sounds.empty());
    // The same wiring must deliver once the button is on again; otherwise the zeros above could
    // come from a broken subscription.
    button.SetInteractable(true);
    button.SimulateClick();
    EXPECT_EQ(counts.Callback, 1);
    EXPECT_EQ(counts.Clicked, 1);
    EXPECT_EQ(counts.Any, 1);
    EXPECT_EQ(counts.Sounds, std::vector<int>{3});
}

TEST_F(BaseButtonTest, DefaultClickSoundRaisesNoSoundEvent) {
    BaseButton& button = Button("B");
    Counts counts;
    Watch(button, counts);
    // No sound id was set, so the callback runs as usual but ClickSoundEvent stays silent.
    button.SimulateClick();
    EXPECT_EQ(counts.Callback, 1);
    EXPECT_TRUE(counts.Sounds.empty());
}

TEST_F(BaseButtonTest, TutorialGateLetsOnlyTheChosenButtonClickOnce) {
    BaseButton& a = Button("A");
    BaseButton& b = Button("B");
    int aClicks = 0;
    int bClicks = 0;
    a.SetCallback([&] { ++aClicks; });
    b.SetCallback([&] { ++bClicks; });
    // The gate is a static pointer: while it is set, only that button may click. The accepted
    // click on A clears it to null, after which B clicks normally. A test that sets it without
    // such a click would leave it set for whatever runs next.
    BaseButton::AllowedTutorialButton = &a;
    b.SimulateClick();
    EXPECT_EQ(bClicks, 0);
    a.SimulateClick();
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(BaseButton::AllowedTutorialButton, nullptr);
    b.SimulateClick();
    EXPECT_EQ(bClicks, 1);
}

TEST_F(BaseButtonTest, TransparentPixelsIgnoreTheClick) {
    // Left half transparent, right half opaque.
    Texture2D texture;
    // Four columns stretched over a 400-wide button make 100 units each: columns 0 and 1 (alpha 0)
    // cover x 340..540, columns 2 and 3 (alpha 255) cover 540..740.
    texture.Pixels = Image(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture.Pixels.Set(x, y, {255, 255, 255, static_cast<uint8_t>(x < 2 ? 0 : 255)});
        }
    }
    BaseButton& button = Button("B", nullptr, {400.0f, 200.0f});
    button.Image()->Sprite = &texture;
    button.SetIgnoreTransparentPixel(true);
    int clicks = 0;
    button.SetCallback([&] { ++clicks; });

    // The two middle cases sit on either side of the edge at 540: (530 - 340) / 100 = 1.9 falls in
    // column 1 and is ignored, (550 - 340) / 100 = 2.1 falls in column 2 and clicks.
    struct Case {
        float X;
        int Expected;
    };
    // The rectangle spans x 340..740 on screen.
    for (const Case& test : {Case{350.0f, 0}, Case{530.0f, 0}, Case{550.0f, 1}, Case{735.0f, 1}}) {
        clicks = 0;
        Click({test.X, 960.0f});
        EXPECT_EQ(clicks, test.Expected) << "x " << test.X;
    }

    // Without readable pixels the test reports and lets the click through.
    Texture2D unreadable;
    // No pixels are assigned to this texture. The click at 350, ignored a moment ago, now counts,
    // and the error names the button's object.
    button.SetSprite(&unreadable);
    LogCapture capture;
    clicks = 0;
    Click({350.0f, 960.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Image: B is not readable"));
}

TEST_F(BaseButtonTest, ItemTapNeedsAReleaseWithinClickTime) {
    struct Tapped : InteractableUIItem {
        int Taps = 0;
        void OnClick() override { ++Taps; }
    };
    GameObject& object = Element("Item");
    object.AddScript<UiImage>();
    auto& item = object.AddScript<Tapped>();
    struct Case {
        int HeldFrames; // frames of 0.01 s between press and release
        int Expected;
    };
    // The limit lies between 0.39 s and 0.40 s: a hold of 39 frames is still a tap, one of 40 is
    // not.
    for (const Case& test : {Case{39, 1}, Case{40, 0}}) {
        item.Taps = 0;
        Frame([](Input& input) { input.PressPointer({540.0f, 960.0f}); }, 0.01f);
        // One frame fewer than HeldFrames, because the release frame adds the last 0.01 s.
        for (int i = 0; i < test.HeldFrames - 1; ++i) {
            Frame([](Input&) {}, 0.01f);
        }
        Frame([](Input& input) { input.ReleasePointer({540.0f, 960.0f}); }, 0.01f);
        EXPECT_EQ(item.Taps, test.Expected) << test.HeldFrames;
    }
    // The pointer still rests on the item after the release. Deactivating the object must clear
    // the static flag at once, with no further frame to notice it.
    EXPECT_TRUE(InteractableUIItem::IsOver());
    object.SetActive(false);
    EXPECT_FALSE(InteractableUIItem::IsOver());
}

TEST_F(BaseButtonTest, ButtonTapsDoNotClickTwice) {
    BaseButton& button = Button("B");
    int clicks = 0;
    button.SetCallback([&] { ++clicks; });
    Click({540.0f, 960.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, RepeaterRepeatsWhileTheHandlerReenablesTheButton) {
    BaseButton& button = Button("B");
    auto& repeater = button.Owner()->AddScript<ButtonClickRepeater>();
    int clicks = 0;
    bool reenable = true;
    // A repeat goes on only if the handler makes the button interactable again, so the reenable
    // flag switches between continuous repeating and a single repeat.
    button.SetCallback([&] {
        ++clicks;
        if (reenable) {
            button.SetInteractable(true);
        }
    });
    const glm::vec2 at{540.0f, 960.0f};
    auto hold = [&](float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient such as 77.99 still gives
        // 78.
        const int frames = static_cast<int>(seconds / 0.01f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame([](Input&) {}, 0.01f);
        }
    };

    Frame([&](Input& input) { input.PressPointer(at); }, 0.01f);
    EXPECT_EQ(repeater.GetState(), ButtonClickRepeater::State::WaitingFirstDelay);
    // Held times add up across the calls: 0.78 s gives no click, 0.81 s one, 1.01 s two and 1.41 s
    // four, which fits a first delay of 0.8 s and then a repeat every 0.2 s.
    hold(0.78f);
    EXPECT_EQ(clicks, 0);
    hold(0.03f);
    EXPECT_EQ(clicks, 1); // first repeat after 0.8 s
    hold(0.2f);
    EXPECT_EQ(clicks, 2);
    hold(0.4f);
    EXPECT_EQ(clicks, 4);
    Frame([&](Input& input) { input.ReleasePointer(at); }, 0.01f);
    EXPECT_EQ(clicks, 4); // the control's click at release is skipped
    hold(1.0f);
    EXPECT_EQ(clicks, 4);

    // A handler that leaves the flag alone gets a single repeat.
    reenable = false;
    clicks = 0;
    Frame([&](Input& input) { input.PressPointer(at); }, 0.01f);
    hold(2.0f);
    EXPECT_EQ(clicks, 1);
    Frame([&](Input& input) { input.ReleasePointer(at); }, 0.01f);
    EXPECT_EQ(clicks, 1);

    // A plain tap still clicks once.
    Click(at);
    // The handler still leaves the flag alone here, so this click also shows that the button
    // accepts input again after the release.
    EXPECT_EQ(clicks, 2);
}

TEST_F(BaseButtonTest, RepeaterWithoutAButtonDisablesItself) {
    GameObject& object = Element("Lonely");
    auto& repeater = object.AddScript<ButtonClickRepeater>();
    // The state is checked right after AddScript: no frame is needed for the repeater to find that
    // its object has no button.
    EXPECT_EQ(repeater.GetState(), ButtonClickRepeater::State::Disabled);
}

TEST_F(BaseButtonTest, LocalizationTokensFillTheLabel) {
    BaseButton& named = Button("Named");
    BaseButton& plain = Button("Plain");
    auto& namedLabel = named.Owner()->AddScript<UiText>();
    auto& plainLabel = plain.Owner()->AddScript<UiText>();
    named.SetLabel(&namedLabel);
    plain.SetLabel(&plainLabel);
    named.SetLocalizationToken("PLAY");
    plain.SetTextValue("kept");
    auto container = std::make_shared<LocalizationsContainer>();
    // The strings of a row are ordered by language; for Language::En the second one, "Play", is
    // picked.
    container->Localization.push_back({"PLAY", {"Igrat", "Play", "Spielen"}});
    container->OnParsed();
    LocalizationsContainer::SetInstance(container);
    Localization::ApplyLanguage(Language::En);
    named.UpdateLocalization();
    // Without a token the refresh must leave the text alone, so "kept" survives.
    plain.UpdateLocalization();
    EXPECT_EQ(named.Text(), "Play");
    EXPECT_EQ(plain.Text(), "kept");
    // A token with no row is shown as it stands.
    named.SetText("UNKNOWN_TOKEN");
    EXPECT_EQ(named.Text(), "UNKNOWN_TOKEN");
    named.SetText(ButtonWord::Quit);
    EXPECT_EQ(named.Text(), "Quit");
    // Language and container are static, so both are cleared to keep them out of later tests.
    Localization::Reset();
    LocalizationsContainer::SetInstance(nullptr);
}

} // namespace
} // namespace maskfire::test
