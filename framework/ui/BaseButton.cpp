/*
 * Turns a control's click signal into the button's action, events and sound, and gives access to
 * its image and label. A signal passes through OnControlClick, which may swallow it once, and then
 * OnClick, which applies the transparency, interactable and tutorial checks before anything fires.
 * Image, label, text fitter and control are optional pointers, and the accessors check them before
 * use. The click events and the tutorial gate are static, so all buttons share them until
 * ResetStatics clears them.
 */
#include "framework/ui/BaseButton.h"

#include "framework/localization/Localization.h"
#include "framework/ui/TextAutoSize.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>

namespace maskfire {

Event<int> BaseButton::ClickSoundEvent;
Event<> BaseButton::AnyButtonClickedEvent;
BaseButton* BaseButton::AllowedTutorialButton = nullptr;

// Copies the scene setup only. Callbacks, event listeners, the skip flag and the cached texture
// start empty in the copy, and the copied pointers still name the source's objects until
// RemapReferences has run.
BaseButton::BaseButton(const BaseButton& other)
    : InteractableUIItem(other),
      HotKey(other.HotKey),
      _image(other._image),
      _text(other._text),
      _button(other._button),
      _ignoreTransparentPixel(other._ignoreTransparentPixel),
      _textAutoSize(other._textAutoSize),
      _localizationToken(other._localizationToken),
      _clickSound(other._clickSound) {}

void BaseButton::RemapReferences(const ReferenceRemap& remap) {
    remap(_image);
    remap(_text);
    remap(_button);
    remap(_textAutoSize);
}

// The text fitter takes precedence over the plain label, here and in SetTextValue, so reading
// returns what was written through the same object.
std::string BaseButton::Text() const {
    if (_textAutoSize) {
        return _textAutoSize->Text();
    }
    return _text ? _text->Value() : std::string();
}

void BaseButton::SetTextValue(std::string_view text) {
    if (_textAutoSize) {
        _textAutoSize->SetText(text);
    } else if (_text) {
        _text->SetValue(text);
    }
}

// The token is not stored. If the button also has a localization token, the next
// UpdateLocalization replaces this text with that token's.
BaseButton& BaseButton::SetText(std::string_view token) {
    SetTextValue(Localization::Localized(token));
    return *this;
}

BaseButton& BaseButton::UpdateLocalization() {
    if (!_localizationToken.empty()) {
        SetTextValue(Localization::Localized(_localizationToken));
    }
    return *this;
}

void BaseButton::SetInteractable(bool interactable) {
    if (_button) {
        _button->Interactable = interactable;
    }
    // Raised on each call, even when the flag keeps its value or there is no control.
    InteractableChangedEvent();
}

bool BaseButton::Interactable() const {
    return _button && _button->Interactable;
}

const Texture2D* BaseButton::Sprite() const {
    return _image ? _image->Sprite : nullptr;
}

BaseButton& BaseButton::SetSprite(const Texture2D* sprite) {
    if (_image) {
        _image->Sprite = sprite;
        // Drops the texture cached by the transparency test, which would otherwise keep reading
        // the previous sprite.
        _imageTexture2D = nullptr;
    }
    return *this;
}

void BaseButton::SetSpriteColor(glm::vec4 color) {
    if (_image) {
        _image->Color = color;
    }
}

void BaseButton::SetTextColor(glm::vec4 color) {
    if (_text) {
        _text->Color = color;
    }
}

// Reads the image alone, whereas SetAlpha writes both image and label; without an image the result
// is 0.
float BaseButton::Alpha() const {
    return _image ? _image->Color.a : 0.0f;
}

void BaseButton::SetAlpha(float alpha) {
    if (_image) {
        _image->Color.a = alpha;
    }
    if (_text) {
        _text->Color.a = alpha;
    }
}

bool BaseButton::Raycastable() const {
    return _image && _image->RaycastTarget;
}

void BaseButton::SetRaycastable(bool raycastable) {
    if (_image) {
        _image->RaycastTarget = raycastable;
    }
}

void BaseButton::OnEnable() {
    if (!_button) {
        _button = Owner()->GetScript<UiButton>();
    }
    if (_button) {
        // Clearing first keeps repeated enabling from stacking listeners, which would run one
        // click several times. It also removes listeners that others added to this control.
        _button->OnClick.RemoveAllListeners();
        _button->OnClick.AddListener([this] { OnControlClick(); });
    }
    SkipControlClickCallback = false;
}

void BaseButton::OnDestroy() {
    // A control that sits on another object keeps its listeners.
    if (_button && _button->Owner() == Owner()) {
        _button->OnClick.RemoveAllListeners();
    }
    InteractableUIItem::OnDestroy();
}

void BaseButton::OnControlClick() {
    if (SkipControlClickCallback) {
        SkipControlClickCallback = false;
        return;
    }
    OnClick();
}

// Returns false whenever the test can't be made (unreadable image, no rectangle, pointer not
// mapped, empty size), so OnClick then treats the click as landing on a visible pixel.
bool BaseButton::IsPointerOverTransparentPixel() {
    if (!_image || !_image->IsReadable()) {
        Log::Error("Image: {} is not readable", Owner()->Name());
        return false;
    }
    if (!_imageTexture2D) {
        _imageTexture2D = _image->Sprite;
    }
    const RectTransform* rect = Owner()->GetScript<RectTransform>();
    if (!rect) {
        return false;
    }
    const RectGeometry geometry = rect->Geometry();
    glm::vec2 local;
    if (!geometry.ScreenToLocal(Engine::Current().GetInput().PointerPosition(), local) || geometry.Size.x <= 0.0f ||
        geometry.Size.y <= 0.0f) {
        return false;
    }
    // Texels are counted from the rectangle's lower-left corner, whatever the pivot.
    const maskfire::Image& pixels = _imageTexture2D->Pixels;
    const glm::vec2 fromCorner = local - geometry.LocalRect().Min;
    // Scales the distance from the corner to texels: 50 units into a 200 wide rectangle over a 64
    // texel texture gives column 16. The far edge gives 64, which the clamp below brings back to
    // 63.
    const int x = static_cast<int>(fromCorner.x / geometry.Size.x * static_cast<float>(pixels.Width));
    const int y = static_cast<int>(fromCorner.y / geometry.Size.y * static_cast<float>(pixels.Height));
    return pixels.At(std::clamp(x, 0, pixels.Width - 1), std::clamp(y, 0, pixels.Height - 1)).a == 0;
}

// Control signals and SimulateClick both end here, but SimulateClick does not consult the skip
// flag.
void BaseButton::OnClick() {
    if (_ignoreTransparentPixel && IsPointerOverTransparentPixel()) {
        return;
    }
    if (!Interactable()) {
        return;
    }
    if (AllowedTutorialButton) {
        if (AllowedTutorialButton != this) {
            return;
        }
        // The gate opens before Callback runs, so a callback that sets the next allowed button
        // does not have its choice erased.
        AllowedTutorialButton = nullptr;
    }
    if (Callback) {
        Callback();
    }
    ClickedEvent();
    AnyButtonClickedEvent();
    // A sound of -1 means that no click sound is requested.
    if (_clickSound != -1) {
        ClickSoundEvent(_clickSound);
    }
}

// The hot key runs Callback alone, without the click events or the click sound.
void BaseButton::UpdateMe(float deltaTime) {
    (void)deltaTime;
    if (HotKey != KeyCode::None && Engine::Current().GetInput().KeyDown(HotKey) && Interactable() && Callback) {
        Callback();
    }
}

void BaseButton::OnPointerEnter(const PointerEventData& data) {
    if (Interactable() && OnEnter) {
        OnEnter();
    }
    InteractableUIItem::OnPointerEnter(data);
}

void BaseButton::OnPointerExit(const PointerEventData& data) {
    if (Interactable() && OnExit) {
        OnExit();
    }
    InteractableUIItem::OnPointerExit(data);
}

void BaseButton::OnPointerDown(const PointerEventData& data) {
    _pointerDownPos = data.Position;
    // A skip left over from a press whose release never clicked must not eat this one.
    SkipControlClickCallback = false;
    if (Interactable() && OnDown) {
        OnDown();
    }
    InteractableUIItem::OnPointerDown(data);
}

void BaseButton::OnPointerUp(const PointerEventData& data) {
    if (Interactable() && OnUp) {
        OnUp();
    }
    InteractableUIItem::OnPointerUp(data);
}

void BaseButton::ResetStatics() {
    ClickSoundEvent.Clear();
    AnyButtonClickedEvent.Clear();
    AllowedTutorialButton = nullptr;
}

} // namespace maskfire
