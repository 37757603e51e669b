/*
 * Drives the settings window: the switches flip values in GameSettings, the language line steps to
 * the next language and the rate button opens the rating window. Init binds the buttons, while
 * Open and UpdateLocalization paint the switches from the stored settings. A toggle writes its
 * setting first and then repaints its switch from the stored value. The window keeps no copy of a
 * setting, so GameSettings remains the one place to look.
 */
#include "game/ui/windows/SettingsWindow.h"

#include "framework/localization/Localization.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/session/GameResources.h"
#include "game/session/GameSettings.h"
#include "game/ui/windows/LanguageChoice.h"
#include "game/ui/windows/RateGameWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace maskfire {
namespace {

// A text the template did not supply is skipped.
void SetLocalized(UiText* text, const char* token) {
    if (text) {
        text->SetValue(Localization::Localized(token));
    }
}

// "language_en" for English: the language's own line in the tables.
std::string LanguageToken(Language language) {
    std::string token = "language_" + std::string(EnumTools::Name(language));
    // The cast to unsigned char matters, because std::tolower is undefined for a negative char.
    std::transform(token.begin(), token.end(), token.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return token;
}

} // namespace

// The copy constructor copies _parts as it is, so a clone starts out pointing at the source's
// objects. A pointer left out of this list would stay that way, and the clone would change the
// wrong window.
void SettingsWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.Title);
    remap(_parts.MusicText);
    remap(_parts.SoundText);
    remap(_parts.VibrationText);
    remap(_parts.LanguageText);
    remap(_parts.MusicButton);
    remap(_parts.SoundButton);
    remap(_parts.VibrationButton);
    remap(_parts.LanguageButton);
    remap(_parts.RateButton);
}

// The callbacks capture this, so they have to be bound on the window that will receive the
// presses, not on the template it was cloned from. Missing buttons are skipped.
void SettingsWindow::Init() {
    if (_parts.MusicButton) {
        _parts.MusicButton->SetCallback([this] { ToggleMusic(); });
    }
    if (_parts.SoundButton) {
        _parts.SoundButton->SetCallback([this] { ToggleSound(); });
    }
    if (_parts.VibrationButton) {
        _parts.VibrationButton->SetCallback([this] { ToggleVibration(); });
    }
    if (_parts.LanguageButton) {
        _parts.LanguageButton->SetCallback([this] { NextLanguage(); });
    }
    if (_parts.RateButton) {
        // The rating window is looked up at the press, so it need not exist yet when this window
        // is initialised.
        _parts.RateButton->SetCallback([] {
            if (RateGameWindow* rate = GameUI::Get<RateGameWindow>()) {
                rate->Open();
            }
        });
    }
    BaseWindow::Init();
}

// The switches are painted before the base class opens the window, so a setting changed while it
// was closed is already right when it appears.
BaseUI& SettingsWindow::Open() {
    const GameSettings& settings = GameSettings::Instance();
    ShowSwitch(_parts.MusicButton, settings.MuteMusic());
    ShowSwitch(_parts.SoundButton, settings.MuteSound());
    ShowSwitch(_parts.VibrationButton, settings.Vibration());
    return BaseWindow::Open();
}

void SettingsWindow::UpdateLocalization() {
    SetLocalized(_parts.Title, "setting");
    SetLocalized(_parts.MusicText, "music");
    SetLocalized(_parts.SoundText, "sound");
    SetLocalized(_parts.VibrationText, "vibration");
    SetLocalized(_parts.LanguageText, "language");
    if (_parts.LanguageButton) {
        _parts.LanguageButton->SetText(LanguageToken(Localization::CurrentLanguage()));
    }
    BaseWindow::UpdateLocalization();
    // The switches' labels follow the language too.
    if (GameSettings* settings = GameSettings::Current()) {
        // Current can give null, so a language change that comes before the settings exist leaves
        // the switches alone; Open paints them later.
        ShowSwitch(_parts.MusicButton, settings->MuteMusic());
        ShowSwitch(_parts.SoundButton, settings->MuteSound());
        ShowSwitch(_parts.VibrationButton, settings->Vibration());
    }
}

void SettingsWindow::ToggleMusic() {
    GameSettings& settings = GameSettings::Instance();
    settings.SetMuteMusic(!settings.MuteMusic());
    ShowSwitch(_parts.MusicButton, settings.MuteMusic());
}

void SettingsWindow::ToggleSound() {
    GameSettings& settings = GameSettings::Instance();
    settings.SetMuteSound(!settings.MuteSound());
    ShowSwitch(_parts.SoundButton, settings.MuteSound());
}

void SettingsWindow::ToggleVibration() {
    GameSettings& settings = GameSettings::Instance();
    settings.SetVibration(!settings.Vibration());
    ShowSwitch(_parts.VibrationButton, settings.Vibration());
}

void SettingsWindow::NextLanguage() {
    // Every open panel, this one included, redraws its texts from the language event.
    LanguageChoice::Choose(LanguageChoice::Next(Localization::CurrentLanguage()));
}

void SettingsWindow::ShowSwitch(BaseButton* button, bool off) {
    if (!button) {
        return;
    }
    // Without the resources the old picture stays, but the word and its side still change.
    if (GameResources* resources = GameResources::Instance()) {
        button->SetSprite(resources->GetSprite(off ? OFF : ON));
    }
    button->SetText(off ? "off" : "on");
    // The knob sits right when on, left when off: the word takes the other side.
    if (UiText* label = button->Owner()->GetScriptInChildren<UiText>(true)) {
        label->Alignment = off ? TextAlignment::Right : TextAlignment::Left;
    }
}

} // namespace maskfire
