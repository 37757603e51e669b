#pragma once

#include "framework/ui/BaseWindow.h"

#include <memory>

namespace maskfire {

class BaseButton;
class GameModel;
class UiImage;
class UiText;

// A defeat screen with a ten-second countdown, a close button and a rewarded-advertisement
// button; no screen flow of the game opens it.
class LoseWindow : public BaseWindow {
public:
    static constexpr float DURATION = 10.0f;

    // Scene data.
    struct Parts {
        BaseButton* ContinueButton = nullptr;
        BaseButton* AdButton = nullptr;
        UiText* TimerText = nullptr;
        UiImage* TimerImage = nullptr;
    };

    LoseWindow() { SetUpdatable(true); }
    LoseWindow(const LoseWindow& other) : BaseWindow(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init() override;
    BaseUI& Open() override;
    void UpdateMe(float deltaTime) override;

    float TimeLeft() const { return _timer; }

private:
    Parts _parts;
    GameModel* _gameModel = nullptr;
    float _timer = 0.0f;
};

} // namespace maskfire
