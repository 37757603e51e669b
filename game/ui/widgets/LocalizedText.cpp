/*
 * Keeps a label in step with the current language by rewriting it on each language change between
 * Awake and OnDestroy.
 */
#include "game/ui/widgets/LocalizedText.h"

#include "framework/localization/Localization.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiText.h"

namespace maskfire {

void LocalizedText::RemapReferences(const ReferenceRemap& remap) {
    BaseBehaviour::RemapReferences(remap);
    remap(_text);
}

void LocalizedText::Awake() {
    // The flag keeps a repeated Awake from subscribing twice.
    if (!_subscribed) {
        Localization::LanguageChangedEvent().Subscribe<&LocalizedText::Refresh>(this);
        _subscribed = true;
    }
}

void LocalizedText::OnDestroy() {
    if (_subscribed) {
        Localization::LanguageChangedEvent().Unsubscribe<&LocalizedText::Refresh>(this);
        _subscribed = false;
    }
}

void LocalizedText::Refresh() {
    // Without a label or token, the text is left as it is.
    if (_text && !_token.empty()) {
        _text->SetValue(Localization::Localized(_token));
    }
}

} // namespace maskfire
