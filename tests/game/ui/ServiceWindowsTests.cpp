/*
 * Exercises the rating window, the settings window and the toasts of a started game, with the
 * device set offline. Clicks on a window's buttons are followed to their effects elsewhere:
 * reported events, opened URLs, keys in the store, settings and the current language. The fixture
 * gathers rating events into a list through a subscription to the app-wide event source. The toast
 * timing is checked by counting frames at 60 per second, because positions and fades depend on how
 * many have passed.
 */
#include "framework/localization/Localization.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/CloseWindowButton.h"
#include "framework/ui/GameUI.h"
#include "game/services/ads/AdModel.h"
#include "game/session/GameResources.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/ui/messages/MessageContainer.h"
#include "game/ui/messages/MessageUI.h"
#include "game/ui/windows/LanguageChoice.h"
#include "game/ui/windows/RateGameWindow.h"
#include "game/ui/windows/SettingsWindow.h"
#include "platform/config/AccountSettings.h"
#include "platform/device/Device.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace maskfire {
namespace {

// Rounds to the nearest frame instead of cutting off, since float products can land just under a
// whole number; 2.7 s gives 162 frames.
int FramesFor(float seconds) {
    return static_cast<int>(std::lround(seconds * 60.0f));
}

class ServiceWindowsTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Device::Reset();
        Device::SetOffline(true);
        ASSERT_TRUE(StartGame());
        AppEventsProvider::Action.Subscribe(this, [this](const EnumValue& type, const EventParameters& parameters) {
            if (type == EnumValue::Of(GameEvents::Rate_us) && !parameters.empty()) {
                _rates.push_back(std::get<int32_t>(parameters[0]));
            }
        });
    }
    void TearDown() override {
        // The event source is static and the handler captures `this`, so it has to be removed
        // before the fixture is destroyed.
        AppEventsProvider::Action.Unsubscribe(this);
        Device::Reset();
        GameFixture::TearDown();
    }
    static const Texture2D* Sprite(const char* key) { return GameResources::Instance()->GetSprite(key); }
    static KeyValueStore& Store() { return *StorageSystem::CurrentStore(); }
    static float Height(const MessageUI* message) {
        return const_cast<MessageUI*>(message)->GetRectTransform()->AnchoredPosition().y;
    }

    std::vector<int32_t> _rates;
};

TEST_F(ServiceWindowsTest, RatingReportsTheStarsAndOnlyFiveOpenTheStorePage) {
    RateGameWindow* window = GameUI::Get<RateGameWindow>();
    ASSERT_NE(window, nullptr);
    // One path through the rating window. Star is a zero-based index while Reported counts from
    // one, so pressing star 3 reports 4. Closing reports 0 even after a star was pressed, and only
    // a report of 5 opens the store.
    struct Case {
        std::optional<int> Star; // pressed before rating; none: the default
        bool Close;
        int32_t Reported;
        bool OpensStore;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false, 5, true},
        {0, false, 1, false},
        {3, false, 4, false},
        {2, true, 0, false},
        {4, false, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reported);
        // The cases share one game, so the marks, device and event list left by the previous case
        // are cleared, and offline is set again after the reset. A leftover RATED_KEY would break
        // the closing case, which expects none.
        Store().DeleteKey(RateGameWindow::SHOWED_KEY);
        Store().DeleteKey(RateGameWindow::RATED_KEY);
        Device::Reset();
        Device::SetOffline(true);
        _rates.clear();
        window->Open();
        Tick(30);
        // StarCount is the index of the last lit star, so the default 4 matches five stars and a
        // report of 5.
        EXPECT_EQ(window->StarCount(), 4);
        EXPECT_TRUE(Store().HasKey(RateGameWindow::SHOWED_KEY));
        if (c.Star) {
            window->GetParts().Stars[static_cast<size_t>(*c.Star)]->SimulateClick();
        }
        if (c.Close) {
            ASSERT_NE(window->CloseButton, nullptr);
            window->CloseButton->SimulateClick();
        } else {
            window->GetParts().RateButton->SimulateClick();
        }
        Tick(30);
        EXPECT_EQ(_rates, std::vector<int32_t>({c.Reported}));
        EXPECT_EQ(Store().HasKey(RateGameWindow::RATED_KEY), !c.Close);
        EXPECT_EQ(Device::OpenedUrls(), c.OpensStore ? std::vector<std::string>({AccountSettings::Current().StoreUrl})
                                                     : std::vector<std::string>{});
        EXPECT_TRUE(window->IsClosed());
    }
}

TEST_F(ServiceWindowsTest, PressedStarAndEveryStarBelowItAreLit) {
    RateGameWindow* window = GameUI::Get<RateGameWindow>();
    window->Open();
    const auto& stars = window->GetParts().Stars;
    for (const BaseButton* star : stars) {
        EXPECT_EQ(star->Sprite(), Sprite(RateGameWindow::STAR));
    }
    stars[2]->SimulateClick();
    for (size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(stars[i]->Sprite(), Sprite(i <= 2 ? RateGameWindow::STAR : RateGameWindow::STAR_GREY)) << i;
    }
    window->Close();
    window->Open(); // always starts at five again
    // Stars light from the first upwards, so a lit last star stands for all five.
    EXPECT_EQ(stars[4]->Sprite(), Sprite(RateGameWindow::STAR));
}

TEST_F(ServiceWindowsTest, SwitchesFlipTheirSettingAndShowTheNewValue) {
    SettingsWindow* window = GameUI::Get<SettingsWindow>();
    ASSERT_NE(window, nullptr);
    window->Open();
    const SettingsWindow::Parts& parts = window->GetParts();
    GameSettings& settings = GameSettings::Instance();
    // The stored flags mean muted, so false goes with the ON sprite; one press sets a flag and a
    // second clears it.
    ASSERT_FALSE(settings.Vibration());
    EXPECT_EQ(parts.VibrationButton->Sprite(), Sprite(SettingsWindow::ON));

    parts.VibrationButton->SimulateClick();
    EXPECT_TRUE(settings.Vibration()); // set means off
    EXPECT_EQ(parts.VibrationButton->Sprite(), Sprite(SettingsWindow::OFF));
    EXPECT_EQ(parts.VibrationButton->Text(), "Off");

    parts.MusicButton->SimulateClick();
    parts.SoundButton->SimulateClick();
    parts.SoundButton->SimulateClick();
    EXPECT_TRUE(settings.MuteMusic());
    EXPECT_FALSE(settings.MuteSound());
    EXPECT_EQ(parts.SoundButton->Text(), "On");
    // Stored at once: a reload reads the same values.
    GameSettings::Reset();
    GameSettings::Load();
    EXPECT_TRUE(GameSettings::Instance().MuteMusic());
    EXPECT_TRUE(GameSettings::Instance().Vibration());
    window->Close();
    Tick(30);
    window->Open();
    EXPECT_EQ(parts.MusicButton->Sprite(), Sprite(SettingsWindow::OFF));
}

TEST_F(ServiceWindowsTest, TheLanguageLineSwitchesEveryTextAtOnceAndIsRemembered) {
    SettingsWindow* window = GameUI::Get<SettingsWindow>();
    window->Open();
    const SettingsWindow::Parts& parts = window->GetParts();
    ASSERT_EQ(Localization::CurrentLanguage(), Language::En);
    EXPECT_EQ(parts.Title->Value(), "SETTINGS");
    EXPECT_EQ(parts.LanguageButton->Text(), "English");

    // Each press moves to the next language and wraps round: English, Russian, German, English.
    parts.LanguageButton->SimulateClick();
    EXPECT_EQ(Localization::CurrentLanguage(), Language::Ru);
    EXPECT_EQ(parts.Title->Value(), "НАСТРОЙКИ");
    EXPECT_EQ(parts.VibrationButton->Text(), "Вкл");
    EXPECT_EQ(LanguageChoice::Remembered(), Language::Ru);

    parts.LanguageButton->SimulateClick();
    EXPECT_EQ(parts.Title->Value(), "EINSTELLUNGEN");
    EXPECT_EQ(parts.LanguageButton->Text(), "Deutsch");
    parts.LanguageButton->SimulateClick();
    EXPECT_EQ(Localization::CurrentLanguage(), Language::En);

    // The next start takes the pick unless the command line names a language.
    LanguageChoice::Choose(Language::De);
    Localization::ApplyLanguage(Language::En);
    LanguageChoice::SetStartOption("ru");
    // The start option does not switch the language here; it only keeps the remembered pick from
    // being applied, so English stays although "ru" was given and German remembered.
    LanguageChoice::ApplyRemembered();
    EXPECT_EQ(Localization::CurrentLanguage(), Language::En);
    LanguageChoice::SetStartOption("");
    LanguageChoice::ApplyRemembered();
    EXPECT_EQ(Localization::CurrentLanguage(), Language::De);
    // The current language is shared state; English is put back for whatever runs next in the
    // process.
    Localization::ApplyLanguage(Language::En);
}

TEST_F(ServiceWindowsTest, ToastsPushOlderOnesUpAndLeaveAfterTheirFade) {
    MessageContainer* messages = GameUI::Get<MessageContainer>();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->Owner()->ActiveInHierarchy());
    messages->Show("one");
    Tick(2);
    messages->Show("two");
    Tick(2);
    messages->Show("three");
    // Time for the pushes to finish. Each newer toast raises the older ones by 120, so the first,
    // pushed twice, rests at 240.
    Tick(FramesFor(0.6f));
    ASSERT_EQ(messages->Messages().size(), 3u);
    const MessageUI* first = messages->Messages()[0];
    const MessageUI* second = messages->Messages()[1];
    const MessageUI* third = messages->Messages()[2];
    EXPECT_FLOAT_EQ(Height(first), 240.0f);
    EXPECT_FLOAT_EQ(Height(second), 120.0f);
    EXPECT_FLOAT_EQ(Height(third), 0.0f);
    EXPECT_EQ(third->Text()->Value(), "three");
    EXPECT_FLOAT_EQ(third->Back()->Color.a, MessageUI::BACK_ALPHA);

    // The first goes after 2 s and its 0.7 s fade, about 2.7 s after it came.
    Tick(FramesFor(2.7f) - 4 - FramesFor(0.6f) - 2);
    // The first toast is now 2 + 2 + 36 + 120 = 160 frames old, two short of 162: still listed but
    // fading. Four more frames take it past the end.
    EXPECT_EQ(messages->Messages().size(), 3u);
    EXPECT_LT(first->Back()->Color.a, MessageUI::BACK_ALPHA);
    Tick(4);
    ASSERT_EQ(messages->Messages().size(), 2u);
    EXPECT_EQ(messages->Messages()[0], second);
    // `first` is still read after leaving the list, so the test depends on the toast object
    // outliving its entry.
    EXPECT_FLOAT_EQ(first->Back()->Color.a, 0.0f); // clear after eight updates of the fade
    EXPECT_FLOAT_EQ(Height(second), 120.0f);       // the others stay until the next toast
    EXPECT_FLOAT_EQ(Height(third), 0.0f);
    Tick(FramesFor(1.0f));
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(ServiceWindowsTest, NoAdAndAFailedSaveAreToldInAToast) {
    MessageContainer* messages = GameUI::Get<MessageContainer>();
    Models::Get<AdModel>()->ShowAd(AdType::AddSoftMaskWindow, AdVideoType::Reward); // offline
    // Raised by hand in place of a real failed write; the toast shows the translated message, not
    // the reason passed.
    GameSave::SaveFailedEvent("disk full");
    ASSERT_EQ(messages->Messages().size(), 2u);
    EXPECT_EQ(messages->Messages()[0]->Text()->Value(), Localization::Localized(AdModel::ADS_ENDED));
    // Guards against a missing translation, where the text would be the bare key and the check
    // above could still pass.
    EXPECT_NE(messages->Messages()[0]->Text()->Value(), AdModel::ADS_ENDED);
    EXPECT_EQ(messages->Messages()[1]->Text()->Value(), Localization::Localized("save_failed"));
    EXPECT_NE(messages->Messages()[1]->Text()->Value(), "save_failed");
}

} // namespace
} // namespace maskfire
