#pragma once

#include "framework/ui/BaseWindow.h"

#include <array>
#include <memory>

namespace maskfire {

class BaseButton;
class UiText;

// Asks for a rating with five stars, all lit to begin with (star index 4). Five stars lead to the store
// page; every answer goes on the game-event bus and is remembered in the key-value store.
class RateGameWindow : public BaseWindow {
public:
    static constexpr int STARS = 5;
    // The index of the highest lit star at opening: every star lit, a five-star answer.
    static constexpr int DEFAULT_STAR = 4;
    static constexpr const char* SHOWED_KEY = "IsAppRatedShowed";
    static constexpr const char* RATED_KEY = "IsAppRated";
    static constexpr const char* STAR = "star";
    static constexpr const char* STAR_GREY = "star_grey";

    // Scene data.
    struct Parts {
        UiText* Title = nullptr;
        UiText* StarsText = nullptr;
        UiText* Text = nullptr;
        BaseButton* RateButton = nullptr;
        std::array<BaseButton*, STARS> Stars{};
    };

    RateGameWindow() = default;
    RateGameWindow(const RateGameWindow& other) : BaseWindow(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    int StarCount() const { return _starCount; }

    void Init() override;
    BaseUI& Open() override;
    void OnPressedClose() override;

private:
    void RedrawStars();
    void PressStar(int index);
    void Rate();

    Parts _parts;
    int _starCount = DEFAULT_STAR; // the highest lit star, 0..4
};

} // namespace maskfire
