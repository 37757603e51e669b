#pragma once

#include "framework/tools/EnumTools.h"
#include "framework/tools/Event.h"
#include "framework/ui/InteractableUIItem.h"
#include "platform/core/Input.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace maskfire {

class TextAutoSize;
struct Texture2D;
class UiButton;
class UiImage;
class UiText;

// The button of every screen: one click action plus click events, a localized label, an
// interactable flag, an optional hot key, global click-sound and any-button events, an optional
// test that ignores presses on transparent pixels, and the tutorial gate.
class BaseButton : public InteractableUIItem {
public:
    static constexpr float ALLOWED_DRAG = 10.0f;

    BaseButton() = default;
    BaseButton(const BaseButton& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    static Event<int> ClickSoundEvent;
    static Event<> AnyButtonClickedEvent;
    Event<> ClickedEvent;
    Event<> InteractableChangedEvent;

    KeyCode HotKey = KeyCode::None;
    Action Callback;
    Action OnEnter;
    Action OnExit;
    Action OnDown;
    Action OnUp;
    // Skips the control's next click signal once (a repeater already clicked).
    bool SkipControlClickCallback = false;

    // The tutorial gate: while set, only this button reacts to clicks. The tutorial sets it.
    static BaseButton* AllowedTutorialButton;

    // Scene data.
    void SetImage(UiImage* image) { _image = image; }
    void SetControl(UiButton* control) { _button = control; }
    void SetLabel(UiText* text) { _text = text; }
    void SetTextAutoSize(TextAutoSize* autoSize) { _textAutoSize = autoSize; }
    void SetIgnoreTransparentPixel(bool ignore) { _ignoreTransparentPixel = ignore; }
    void SetLocalizationToken(std::string token) { _localizationToken = std::move(token); }
    void SetClickSound(int sound) { _clickSound = sound; }
    UiImage* Image() const { return _image; }
    UiButton* Control() const { return _button; }

    BaseButton& SetCallback(Action callback) {
        Callback = std::move(callback);
        return *this;
    }
    // The label's text (through the text fitter when there is one); empty without a label.
    virtual std::string Text() const;
    virtual void SetTextValue(std::string_view text);
    // Sets the localized form of the token.
    BaseButton& SetText(std::string_view token);
    // The token is the value's declared name (its EnumTraits).
    template <typename E>
    requires std::is_enum_v<E> BaseButton& SetText(E value) { return SetText(EnumTools::Name(value)); }
    BaseButton& UpdateLocalization();

    virtual void SetInteractable(bool interactable);
    bool Interactable() const;

    const Texture2D* Sprite() const;
    BaseButton& SetSprite(const Texture2D* sprite);
    void SetSpriteColor(glm::vec4 color);
    void SetTextColor(glm::vec4 color);
    float Alpha() const;
    void SetAlpha(float alpha);
    bool Raycastable() const;
    void SetRaycastable(bool raycastable);
    BaseButton& SetHotKey(KeyCode key) {
        HotKey = key;
        return *this;
    }
    void SetListenerAndHotKey(std::pair<Action, KeyCode> listenerAndKey) {
        Callback = std::move(listenerAndKey.first);
        HotKey = listenerAndKey.second;
    }
    void SimulateClick() { OnClick(); }

    virtual void Init() {}
    // The click: checks, action, events and sound.
    void OnClick() override;
    void UpdateMe(float deltaTime) override;

    uint32_t HandledPointerEvents() const override { return InteractableUIItem::HandledPointerEvents(); }
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // Whether the pointer is over a transparent pixel of the image.
    bool IsPointerOverTransparentPixel();

    static void ResetStatics();

protected:
    void OnTapped() override {}
    void OnEnable() override;
    void OnDestroy() override;

    UiImage* _image = nullptr;
    UiText* _text = nullptr;

private:
    void OnControlClick();

    UiButton* _button = nullptr;
    bool _ignoreTransparentPixel = false;
    TextAutoSize* _textAutoSize = nullptr;
    std::string _localizationToken;
    int _clickSound = -1;
    const Texture2D* _imageTexture2D = nullptr;
    glm::vec2 _pointerDownPos{0.0f};
};

} // namespace maskfire
