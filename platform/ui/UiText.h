#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextApi.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace maskfire {

// A text label laid out in its rectangle by the text layer: size (in canvas units), alignment,
// colour (Graphic::Color), word wrapping and <color=#RRGGBB> runs.
class UiText : public Graphic {
public:
    UiText() { RaycastTarget = false; }
    UiText(const UiText&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    const std::string& Value() const { return _value; }
    void SetValue(std::string_view value) { _value.assign(value); }

    float FontSize = 36.0f;
    TextAlignment Alignment = TextAlignment::Center;
    bool Wrap = true;
    bool Bold = false;
    // Shows only the first n characters of the laid-out text (a tip typing itself; colour tags
    // stay whole); negative: all of them.
    int MaxVisibleCharacters = -1;

    // Characters that take a place in the text: the count a typing animation runs to.
    int CharacterCount() const { return TextRenderer::CountCharacters(_value); }

    TextStyle Style() const;
    // Size of the laid-out text in canvas units, wrapped to `maxWidth` when > 0 and wrapping.
    glm::vec2 PreferredSize(float maxWidth = 0.0f) const;

    void Draw(DrawList2D& list, const RectGeometry& geometry, float alpha) const override;

    using Measurer = std::function<glm::vec2(std::string_view text, const TextStyle& style, float maxWidth)>;
    // Tests replace measuring with known sizes; none restores the text layer.
    static void SetMeasurerForTests(Measurer measurer);

private:
    std::string _value;
};

} // namespace maskfire
