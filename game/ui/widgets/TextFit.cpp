/*
 * Sets a label's text at full size, then measures and shrinks it until it fits its box or reaches
 * the minimum size.
 */
#include "game/ui/widgets/TextFit.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace maskfire {

void SetFittedText(UiText& text, std::string_view value, float fontSize, float minSize) {
    text.SetValue(value);
    if (fontSize <= 0.0f) {
        return;
    }
    // Starting again from the full size lets a label shrunk for a long text grow back for a short
    // one.
    text.FontSize = fontSize;
    const RectTransform* rect = text.Owner() ? text.Owner()->GetScript<RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    const glm::vec2 box = rect->RectSize();
    if (box.x <= 0.0f) {
        return;
    }
    // Text sizes scale the layout about linearly; a few steps settle rounding and line breaks.
    for (int step = 0; step < 4; ++step) {
        const glm::vec2 needed = text.PreferredSize(text.Wrap ? box.x : 0.0f);
        const float over = std::max(needed.x / box.x, box.y > 0.0f ? needed.y / box.y : 0.0f);
        if (over <= 1.0f || text.FontSize <= minSize) {
            return;
        }
        // Text 250 wide in a box of 200 is over by 1.25, so size 40 becomes 32.
        text.FontSize = std::max(minSize, std::floor(text.FontSize / over));
    }
}

} // namespace maskfire
