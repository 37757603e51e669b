/*
 * Draws the bound progress on a slider and as a percentage, each time the base class calls Redraw.
 */
#include "game/ui/widgets/SliderProgressUI.h"

#include "platform/scene/Scene.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <iterator>

namespace maskfire {

void SliderProgressUI::RemapReferences(const ReferenceRemap& remap) {
    ProgressItemUI::RemapReferences(remap);
    remap(_slider);
    remap(_text);
}

void SliderProgressUI::Redraw() {
    const float fraction = Fraction();
    if (_slider) {
        _slider->SetValue(fraction);
    }
    if (!_text) {
        return;
    }
    // Without a binding the fraction is 0, so the slider goes to 0 while the label is left blank
    // instead of reading as zero percent.
    if (!IsBound()) {
        _text->SetValue("");
        return;
    }
    char buffer[32];
    const auto end = fmt::format_to_n(buffer, std::size(buffer), "{}%", fraction * 100.0f).out;
    _text->SetValue(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

} // namespace maskfire
