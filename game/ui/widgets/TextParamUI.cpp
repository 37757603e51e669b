/*
 * Shows a game parameter's integer value as text and keeps it current by subscribing to the
 * parameter's level and update events. SetParam swaps the binding and draws at once; Destroy ends
 * it and can be called repeatedly.
 */
#include "game/ui/widgets/TextParamUI.h"

#include "framework/ui/TextAutoSize.h"
#include "game/model/numbers/GameParam.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <iterator>

namespace maskfire {

TextParamUI::~TextParamUI() {
    // The events hold a pointer to this widget, so the subscriptions must end with it.
    Destroy();
}

void TextParamUI::RemapReferences(const ReferenceRemap& remap) {
    GameParamUI::RemapReferences(remap);
    remap(_text);
    remap(_textAutoSize);
}

void TextParamUI::SetParam(GameParam* gameParam) {
    if (!gameParam) {
        Log::Info("Cannot set null game param");
        return;
    }
    Destroy();
    ParamType = gameParam->Type();
    // A plain pointer: the parameter has to live until Destroy or the next SetParam, since both
    // unsubscribe through it.
    _gameParam = gameParam;
    _gameParam->LevelChanged.Subscribe<&TextParamUI::Redraw>(this);
    _gameParam->UpdatedEvent.Subscribe<&TextParamUI::Redraw>(this);
    Redraw();
}

void TextParamUI::Destroy() {
    if (!_gameParam) {
        return;
    }
    _gameParam->LevelChanged.Unsubscribe<&TextParamUI::Redraw>(this);
    _gameParam->UpdatedEvent.Unsubscribe<&TextParamUI::Redraw>(this);
    _gameParam = nullptr;
}

void TextParamUI::Redraw() {
    if (!_gameParam) {
        return;
    }
    char buffer[16];
    const auto end = fmt::format_to_n(buffer, std::size(buffer), "{}", _gameParam->IntValue()).out;
    SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void TextParamUI::SetText(std::string_view text) {
    // The auto-size component takes precedence; _text is written directly only without one.
    if (_textAutoSize) {
        _textAutoSize->SetText(text);
    } else if (_text) {
        _text->SetValue(text);
    }
}

} // namespace maskfire
