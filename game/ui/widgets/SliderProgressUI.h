#pragma once

#include "game/ui/widgets/ProgressItemUI.h"

#include <memory>

namespace maskfire {

class UiSlider;
class UiText;

// A slider (and optionally a percentage) showing a progress.
class SliderProgressUI : public ProgressItemUI {
public:
    SliderProgressUI() = default;
    SliderProgressUI(const SliderProgressUI& other)
        : ProgressItemUI(other), _slider(other._slider), _text(other._text) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data; the text is optional.
    void Setup(UiSlider* slider, UiText* text = nullptr) {
        _slider = slider;
        _text = text;
    }
    UiSlider* Slider() const { return _slider; }

    void Redraw() override;

private:
    UiSlider* _slider = nullptr;
    UiText* _text = nullptr;
};

} // namespace maskfire
