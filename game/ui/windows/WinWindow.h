#pragma once

#include "framework/ui/BaseWindow.h"
#include "platform/tween/Tween.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

class BaseButton;
class GameModel;
class LootItemUI;
class Transform;
class UiImage;
class UiText;

// The result screen of a level, won or lost: title, picture, the money earned, the loot entries
// appearing one after another, then the button that credits the loot and moves on.
class WinWindow : public BaseWindow {
public:
    // Loot entries made ahead in the pool.
    static constexpr int POOLED_ENTRIES = 5;

    // Scene data.
    struct Parts {
        BaseButton* NextButton = nullptr;
        UiImage* TitleBanner = nullptr;
        UiText* Title = nullptr;
        UiText* MoneyAmount = nullptr;
        UiImage* ResultImage = nullptr;
        std::string WinSprite = "star";
        std::string LoseSprite = "star_grey";
        // The banner tells a defeat from a victory at a glance.
        glm::vec4 WinBannerColor{1.0f};
        glm::vec4 LoseBannerColor{1.0f};
        UiText* NextButtonText = nullptr;
        Transform* LootContainer = nullptr;
    };

    // Button captions (localization tokens).
    const std::string CONTINUE = "CONTINUE";
    const std::string RESTART = "RESTART";

    WinWindow() = default;
    WinWindow(const WinWindow& other) : BaseWindow(other), _parts(other._parts) {}
    ~WinWindow() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init() override;
    using BaseWindow::Open;
    // The level is over: shows the result and starts the loot routine.
    void Open(bool isWin);
    void Close() override;
    void UpdateLocalization() override;
    void ClearLootItems();

    bool IsWin() const { return _isWin; }
    const std::vector<LootItemUI*>& LootItems() const { return _lootItems; }
    // Whether the loot routine still has entries to show.
    bool IsShowingLoot() const { return _routineRunning; }

private:
    struct Entry {
        std::string Sprite;
        std::string Text;
    };

    void OnNextButtonPressed();
    void ShowNextEntry();
    void FinishRoutine();
    void RedrawTexts();

    Parts _parts;
    GameModel* _gameModel = nullptr;
    bool _isWin = false;
    std::vector<LootItemUI*> _lootItems;
    std::vector<Entry> _pending;
    size_t _nextEntry = 0;
    bool _routineRunning = false;
    bool _pressed = false;
    TweenHandle _wait;
};

} // namespace maskfire
