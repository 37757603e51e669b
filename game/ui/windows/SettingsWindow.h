#pragma once

#include "framework/ui/BaseWindow.h"

#include <memory>

namespace maskfire {

class BaseButton;
class UiText;

// Music, sound and vibration switches, each a button whose picture reads "On" or "Off", and
// the language line, which steps through the languages at once; the rating window opens from here.
class SettingsWindow : public BaseWindow {
public:
    static constexpr const char* ON = "On";
    static constexpr const char* OFF = "Off";

    // Scene data.
    struct Parts {
        UiText* Title = nullptr;
        UiText* MusicText = nullptr;
        UiText* SoundText = nullptr;
        UiText* VibrationText = nullptr;
        UiText* LanguageText = nullptr;
        BaseButton* MusicButton = nullptr;
        BaseButton* SoundButton = nullptr;
        BaseButton* VibrationButton = nullptr;
        BaseButton* LanguageButton = nullptr;
        BaseButton* RateButton = nullptr; // opens the rating window over this one
    };

    SettingsWindow() = default;
    SettingsWindow(const SettingsWindow& other) : BaseWindow(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init() override;
    BaseUI& Open() override;
    void UpdateLocalization() override;

private:
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void NextLanguage();
    static void ShowSwitch(BaseButton* button, bool off);

    Parts _parts;
};

} // namespace maskfire
