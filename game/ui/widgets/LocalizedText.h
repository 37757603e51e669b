#pragma once

#include "framework/model/BaseBehaviour.h"

#include <memory>
#include <string>
#include <string_view>

namespace maskfire {

class UiText;

// A fixed text of the interface: the label shows the token's translation and follows language
// changes.
class LocalizedText : public BaseBehaviour {
public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText& other) : BaseBehaviour(other), _text(other._text), _token(other._token) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data.
    void Setup(UiText* text, std::string token) {
        _text = text;
        _token = std::move(token);
        Refresh();
    }
    const std::string& Token() const { return _token; }

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

private:
    UiText* _text = nullptr;
    std::string _token;
    bool _subscribed = false;
};

} // namespace maskfire
