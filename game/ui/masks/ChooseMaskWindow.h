#pragma once

#include "framework/ui/BaseWindow.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>

namespace maskfire {

class AdModel;
class BaseButton;
class CanvasGroup;
class GameModel;
class MaskItem;
class UiText;

// Offered before a level from ShowMaskLevel on: three different masks to buy; the player cannot
// move until it closes.
class ChooseMaskWindow : public BaseWindow {
public:
    static constexpr size_t MASK_COUNT = 3;
    // The offers take taps only this long (game time) after the window opens, so the tap that
    // pressed play cannot buy a mask.
    static constexpr float INPUT_DELAY = 0.2f;

    struct Parts {
        UiText* Soft = nullptr;
        UiText* Hard = nullptr;
        BaseButton* AddSoftButton = nullptr;
        BaseButton* ContinueButton = nullptr;
        std::array<MaskItem*, MASK_COUNT> Masks{};
        CanvasGroup* InputGroup = nullptr; // the offers' input group
    };

    ChooseMaskWindow() = default;
    ChooseMaskWindow(const ChooseMaskWindow& other) : BaseWindow(other), _parts(other._parts) {}
    ~ChooseMaskWindow() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init() override;
    using BaseWindow::Open;
    BaseUI& Open() override;
    void Close() override;
    void RedrawAllMask();

    // The add-soft press: hides its button for the rest of this opening and asks for a rewarded
    // video.
    void OnPressedAddSoft();
    // The rewarded video's outcome; only the one awaited since the press counts.
    void OnAdResult(bool success);
    bool AwaitsAd() const { return _awaitingAd; }

private:
    void RedrawCurrency();
    void StopAwaitingAd();

    Parts _parts;
    GameModel* _game = nullptr;
    AdModel* _ad = nullptr;
    TweenHandle _inputDelay;
    bool _awaitingAd = false;
};

} // namespace maskfire
