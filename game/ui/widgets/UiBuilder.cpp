/*
 * Creates child objects in the builder's scene and puts the interface scripts on them. Node and
 * Fill make the rectangles, Image and Label add a script to an object that already exists, and the
 * text, button and bar methods are put together from these. The builder keeps nothing but the
 * scene pointer, so no call depends on an earlier one.
 */
#include "game/ui/widgets/UiBuilder.h"

#include "framework/ui/BaseButton.h"
#include "game/ui/widgets/LocalizedText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace maskfire {

// Reuses a rectangle that is already there, which a template root may have; Node and Fill add
// theirs without looking because their object is new.
RectTransform& UiBuilder::RectOf(GameObject& object) {
    if (RectTransform* rect = object.GetScript<RectTransform>()) {
        return *rect;
    }
    return object.AddScript<RectTransform>();
}

GameObject& UiBuilder::Node(Transform& parent, std::string_view name, glm::vec2 size, glm::vec2 position,
                            glm::vec2 anchor, glm::vec2 pivot) const {
    GameObject& object = _scene->CreateObject(std::string(name), &parent);
    RectTransform& rect = object.AddScript<RectTransform>();
    // Both anchors on one point make the size delta the plain size, whatever the parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

GameObject& UiBuilder::Fill(Transform& parent, std::string_view name, float inset) const {
    GameObject& object = _scene->CreateObject(std::string(name), &parent);
    RectTransform& rect = object.AddScript<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With anchors on the parent's corners the size delta is the difference from the parent's
    // size, so an inset of 10 gives -20 and a 280-unit parent leaves 260.
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

UiImage& UiBuilder::Image(GameObject& object, glm::vec4 color, std::string_view sprite, bool raycast) const {
    UiImage& image = object.AddScript<UiImage>();
    image.Color = color;
    image.RaycastTarget = raycast;
    if (!sprite.empty()) {
        // The image holds a pointer to the registry's sprite, not a copy, so that entry has to
        // outlive the image's use of it.
        image.Sprite = &SpriteRegistry::Instance().Get(sprite);
    }
    return image;
}

UiText& UiBuilder::Label(GameObject& object, std::string_view text, float size, glm::vec4 color, bool bold) const {
    UiText& label = object.AddScript<UiText>();
    label.SetValue(text);
    label.FontSize = size;
    label.Color = color;
    label.Bold = bold;
    label.Wrap = false;
    return label;
}

UiText& UiBuilder::Text(Transform& parent, std::string_view name, std::string_view text, float size, glm::vec2 rectSize,
                        glm::vec2 position, glm::vec2 anchor) const {
    return Label(Node(parent, name, rectSize, position, anchor), text, size);
}

UiText& UiBuilder::LocalizedLabel(Transform& parent, std::string_view name, std::string_view token, float size,
                                  glm::vec2 rectSize, glm::vec2 position, glm::vec2 anchor) const {
    UiText& label = Text(parent, name, {}, size, rectSize, position, anchor);
    // The label starts empty; LocalizedText on the same object gets the token as its own string,
    // since the view may not outlast this call.
    label.Owner()->AddScript<LocalizedText>().Setup(&label, std::string(token));
    return label;
}

BaseButton& UiBuilder::Button(Transform& parent, std::string_view name, glm::vec2 size, glm::vec2 position,
                              glm::vec4 color, std::string_view token, float textSize, glm::vec2 anchor) const {
    GameObject& object = Node(parent, name, size, position, anchor);
    UiImage& image = Image(object, color, {}, true);
    object.AddScript<UiButton>();
    BaseButton& button = object.AddScript<BaseButton>();
    button.SetImage(&image);
    // Without a token no label is made, so a caller that wants one must build it and call
    // SetLabel.
    if (!token.empty()) {
        UiText& label = Label(Fill(object.GetTransform(), "Label"), {}, textSize, UiTheme::TEXT, true);
        button.SetLabel(&label);
        button.SetLocalizationToken(std::string(token));
        button.UpdateLocalization();
    }
    return button;
}

UiSlider& UiBuilder::Bar(Transform& parent, std::string_view name, glm::vec2 size, glm::vec2 position, glm::vec4 fill,
                         glm::vec2 anchor, glm::vec4 track) const {
    GameObject& object = Node(parent, name, size, position, anchor);
    Image(object, track);
    GameObject& area = Fill(object.GetTransform(), "FillArea");
    GameObject& fillObject = Fill(area.GetTransform(), "Fill");
    Image(fillObject, fill);
    UiSlider& slider = object.AddScript<UiSlider>();
    slider.Interactable = false;
    // The slider is given the inner rectangle, not the area around it, so the track behind keeps
    // its full size as the value changes.
    slider.FillRect = fillObject.GetScript<RectTransform>();
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

} // namespace maskfire
