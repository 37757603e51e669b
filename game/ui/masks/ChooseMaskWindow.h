#pragma once

#include "framework/ui/BaseWindow.h"

#include <array>
#include <memory>

namespace maskfire {

class BaseButton;
class GameModel;
class MaskItem;
class UiText;

// Offered before a level from ShowMaskLevel on: three different masks to buy; the player cannot
// move until it closes.
class ChooseMaskWindow : public BaseWindow {
public:
    static constexpr size_t MASK_COUNT = 3;

    struct Parts {
        UiText* Soft = nullptr;
        UiText* Hard = nullptr;
        BaseButton* AddSoftButton = nullptr;
        BaseButton* ContinueButton = nullptr;
        std::array<MaskItem*, MASK_COUNT> Masks{};
    };

    ChooseMaskWindow() = default;
    ChooseMaskWindow(const ChooseMaskWindow& other) : BaseWindow(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init() override;
    using BaseWindow::Open;
    BaseUI& Open() override;
    void Close() override;
    void RedrawAllMask();

    // The add-soft press: hides its button for the rest of this opening and waits for the ad.
    void OnPressedAddSoft();
    // The rewarded video's outcome; only the one awaited since the press counts.
    void OnAdResult(bool success);
    bool AwaitsAd() const { return _awaitingAd; }

private:
    void RedrawCurrency();

    Parts _parts;
    GameModel* _game = nullptr;
    bool _awaitingAd = false;
};

} // namespace maskfire
