/*
 * Adds a text label, an optional fitter and a language subscription to the progress item,
 * overriding the base's bind, release and redraw steps.
 */
#pragma once

#include "game/ui/widgets/ProgressItemUI.h"

#include <memory>
#include <string_view>

namespace maskfire {

class TextAutoSize;
class UiText;

// "current / target" of a progress; redrawn on a language change too.
class TextProgressUI : public ProgressItemUI {
public:
    TextProgressUI() = default;
    // The copy starts with _languageSubscribed false: the original's subscription is tied to its
    // own address, so a clone subscribes when it is given a progress itself.
    TextProgressUI(const TextProgressUI& other)
        : ProgressItemUI(other), _text(other._text), _textAutoSize(other._textAutoSize) {}
    ~TextProgressUI() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data; the fitter is optional.
    void Setup(UiText* text, TextAutoSize* textAutoSize = nullptr) {
        _text = text;
        _textAutoSize = textAutoSize;
    }

    void SetProgress(Progress* progress) override;
    void Destroy() override;
    void Redraw() override;
    void SetText(std::string_view text);

private:
    UiText* _text = nullptr;
    TextAutoSize* _textAutoSize = nullptr;
    // True between the subscribe in SetProgress and the unsubscribe in Destroy.
    bool _languageSubscribed = false;
};

} // namespace maskfire
