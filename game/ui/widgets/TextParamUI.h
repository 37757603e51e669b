#pragma once

#include "game/ui/hud/GameParamUI.h"

#include <memory>
#include <string_view>

namespace maskfire {

class GameParam;
class TextAutoSize;
class UiText;

// The whole value of a game parameter as text, redrawn when it or its level changes. The owner
// calls Destroy before the parameter goes away.
class TextParamUI : public GameParamUI {
public:
    TextParamUI() = default;
    TextParamUI(const TextParamUI& other)
        : GameParamUI(other), _text(other._text), _textAutoSize(other._textAutoSize) {}
    ~TextParamUI() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data; the fitter is optional.
    void Setup(UiText* text, TextAutoSize* textAutoSize = nullptr) {
        _text = text;
        _textAutoSize = textAutoSize;
    }

    GameParam* GetGameParam() const { return _gameParam; }
    // Binds (null is logged and changes nothing); an earlier binding is released first.
    void SetParam(GameParam* gameParam);
    void Destroy();
    void Redraw();
    void SetText(std::string_view text);

private:
    UiText* _text = nullptr;
    TextAutoSize* _textAutoSize = nullptr;
    GameParam* _gameParam = nullptr;
};

} // namespace maskfire
