#pragma once

#include "framework/model/BaseBehaviour.h"
#include "game/model/balance/MaskConfig.h"

#include <glm/vec4.hpp>

#include <memory>

namespace maskfire {

class BaseButton;
class GameModel;
class UiImage;
class UiText;

// One offer of the mask selection: bonus text, price, duration and the buy button.
class MaskItem : public BaseBehaviour {
public:
    struct Parts {
        UiText* BonusText = nullptr;
        UiText* Price = nullptr;
        UiText* Duration = nullptr;
        UiImage* Icon = nullptr;
        BaseButton* Button = nullptr;
        float BonusSize = 0.0f; // the bonus text's size; a longer text is shrunk below it
        // The buy button's look when affordable and when greyed out.
        glm::vec4 ButtonColor{0.24f, 0.74f, 0.38f, 1.0f};
        glm::vec4 PriceColor{1.0f, 0.83f, 0.26f, 1.0f};
        glm::vec4 GreyedColor{0.34f, 0.36f, 0.42f, 1.0f};
        glm::vec4 GreyedPriceColor{0.7f, 0.72f, 0.78f, 1.0f};
    };

    // Shown when the soft currency no longer covers the price.
    static constexpr const char* NOT_ENOUGH_CASH = "Not enough cash.";

    MaskItem() = default;
    MaskItem(const MaskItem& other) : BaseBehaviour(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Show(const MaskConfig& mask);
    // The buy button is usable exactly when the soft currency covers the price.
    void Redraw();
    // Buys the mask when affordable; returns whether it was bought.
    bool Buy();

    const MaskConfig& Mask() const { return _mask; }

private:
    Parts _parts;
    MaskConfig _mask;
    GameModel* _gameModel = nullptr;
};

} // namespace maskfire
