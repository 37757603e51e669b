#pragma once

#include <string_view>

namespace maskfire {

class UiText;

// Sets a label's text at `fontSize` and, when the text is wider than its box (a long word that
// cannot wrap, a long translation), shrinks it to the box, not below `minSize`.
void SetFittedText(UiText& text, std::string_view value, float fontSize, float minSize = 18.0f);

} // namespace maskfire
