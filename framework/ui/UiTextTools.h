#pragma once

#include <string_view>

namespace maskfire {

class UiText;

// Sets a label's text; a label the template does not have (null) is skipped, so a screen
// built without one of its texts still works.
void SetText(UiText* text, std::string_view value);

} // namespace maskfire
