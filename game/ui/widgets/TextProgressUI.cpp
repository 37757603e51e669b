/*
 * Turns a bound progress into "current / target" text and keeps it right across language changes.
 * SetProgress hooks Redraw to the language event and lets the base class do the binding, Destroy
 * undoes both, and Redraw pushes its text out through SetText, which prefers the fitter.
 */
#include "game/ui/widgets/TextProgressUI.h"

#include "framework/localization/Localization.h"
#include "framework/ui/TextAutoSize.h"
#include "game/model/numbers/Progress.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <iterator>

namespace maskfire {

TextProgressUI::~TextProgressUI() {
    // The qualified call runs this class's own Destroy, so the language event is not left holding
    // a dead object.
    TextProgressUI::Destroy();
}

void TextProgressUI::RemapReferences(const ReferenceRemap& remap) {
    ProgressItemUI::RemapReferences(remap);
    remap(_text);
    remap(_textAutoSize);
}

void TextProgressUI::SetProgress(Progress* progress) {
    if (progress && !_languageSubscribed) {
        Localization::LanguageChangedEvent().Subscribe<&TextProgressUI::Redraw>(this);
        _languageSubscribed = true;
    }
    ProgressItemUI::SetProgress(progress);
}

void TextProgressUI::Destroy() {
    if (_languageSubscribed) {
        Localization::LanguageChangedEvent().Unsubscribe<&TextProgressUI::Redraw>(this);
        _languageSubscribed = false;
    }
    if (IsBound()) {
        ProgressItemUI::Destroy();
    }
}

void TextProgressUI::Redraw() {
    const Progress* progress = GetProgress();
    if (!progress) {
        SetText("0 / 0");
        return;
    }
    char buffer[64];
    // format_to_n stops at 64 characters and adds no terminator, so the length comes from the
    // returned end pointer.
    const auto end =
        fmt::format_to_n(buffer, std::size(buffer), "{} / {}", progress->CurrentValue(), progress->TargetValue()).out;
    SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void TextProgressUI::SetText(std::string_view text) {
    if (_textAutoSize) {
        _textAutoSize->SetText(text);
    } else if (_text) {
        _text->SetValue(text);
    }
}

} // namespace maskfire
