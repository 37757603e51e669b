/*
 * Forwards a text to a label when there is one.
 */
#include "framework/ui/UiTextTools.h"

#include "platform/ui/UiText.h"

namespace maskfire {

void SetText(UiText* text, std::string_view value) {
    if (text) {
        text->SetValue(value);
    }
}

} // namespace maskfire
