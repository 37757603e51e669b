/*
 * Gathers a label's settings into a TextStyle and passes them with the text to the shared
 * TextRenderer, for measuring in canvas units and for drawing at the on-screen scale.
 */
#include "platform/ui/UiText.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace maskfire {
namespace {
UiText::Measurer& TestMeasurer() {
    static UiText::Measurer measurer;
    return measurer;
}
} // namespace

void UiText::SetMeasurerForTests(Measurer measurer) {
    TestMeasurer() = std::move(measurer);
}

TextStyle UiText::Style() const {
    TextStyle style;
    style.Size = FontSize;
    style.Alignment = Alignment;
    style.Color = Color;
    style.Wrap = Wrap;
    style.Bold = Bold;
    style.MaxVisibleCharacters = MaxVisibleCharacters;
    return style;
}

glm::vec2 UiText::PreferredSize(float maxWidth) const {
    const TextStyle style = Style();
    // An empty std::function tests false, so without a replacement the real renderer measures.
    if (TestMeasurer()) {
        return TestMeasurer()(_value, style, maxWidth);
    }
    return TextRenderer::Instance().Measure(_value, style, maxWidth);
}

void UiText::Draw(DrawList2D& list, const RectGeometry& geometry, float alpha) const {
    if (_value.empty() || MaxVisibleCharacters == 0) {
        return;
    }
    // Text is drawn upright in the screen-aligned box of the rectangle, at the on-screen scale.
    const auto corners = geometry.ScreenCorners();
    // Starts from a real corner; starting from zero would stretch the box to the screen's origin.
    Rect2D box{corners[0], corners[0]};
    for (const glm::vec2& corner : corners) {
        box.Min = glm::min(box.Min, corner);
        box.Max = glm::max(box.Max, corner);
    }
    TextStyle style = Style();
    // The length of the matrix's first column is the horizontal scale: (1.2, 1.6) has length 2, so
    // size 36 becomes 72.
    style.Size *= glm::length(glm::vec2(geometry.ToScreen[0][0], geometry.ToScreen[0][1]));
    style.Color.a *= alpha;
    if (style.Color.a <= 0.0f || style.Size <= 0.0f) {
        return;
    }
    TextRenderer::Instance().Draw(list, _value, box, style);
}

} // namespace maskfire
