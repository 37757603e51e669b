/*
 * Builds the template objects for the toast messages and their layer, the settings window and the
 * rating window, and adds each to the given TemplateSet. A builder makes a root object, hangs
 * images, labels and buttons under it, collects pointers to them and passes these to the script on
 * the root before adding it to the set. The two windows share the title banner, the corner cross
 * and the modal root, so they differ mainly in what fills the frame. The settings captions stay
 * empty here, because SettingsWindow fills them whenever the language is applied.
 */
#include "game/ui/windows/ServiceTemplates.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/CloseWindowButton.h"
#include "game/content/GameTemplates.h"
#include "game/ui/messages/MessageContainer.h"
#include "game/ui/messages/MessageUI.h"
#include "game/ui/widgets/UiBuilder.h"
#include "game/ui/windows/ModalTemplate.h"
#include "game/ui/windows/RateGameWindow.h"
#include "game/ui/windows/SettingsWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <string>

namespace maskfire {
namespace {

// Anchors are fractions of the parent, with y running from bottom to top. Under TOP a negative y
// offset moves a node down into the frame, under BOTTOM a positive one moves it up.
constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr glm::vec2 CENTRE{0.5f, 0.5f};
// Toasts sit above the banner strip and the in-level window's bottom row.
constexpr float MESSAGES_BOTTOM = 330.0f;
// The height is also used for the layer, so one toast fills the layer from its lower to its upper
// edge.
constexpr glm::vec2 MESSAGE_SIZE{900.0f, 104.0f};

// Hangs the banner by its top edge, 30 units below the top of the frame, and returns the empty
// label inside it, so that the window can set the text for the current language.
UiText& Title(const UiBuilder& ui, GameObject& frame, glm::vec4 color) {
    GameObject& banner =
        ui.Node(frame.GetTransform(), "TitleBanner", {700.0f, 130.0f}, {0.0f, -30.0f}, TOP, {0.5f, 1.0f});
    ui.Image(banner, color);
    // Sized for the longest title of every language.
    return ui.Label(ui.Fill(banner.GetTransform(), "Title", 16.0f), "", UiTheme::LARGE, UiTheme::TEXT, true);
}

// The cross in the frame's top right corner.
void CloseButton(const UiBuilder& ui, GameObject& frame) {
    // The offset applies to the button's centre, 20 units left of the corner and 20 above it. With
    // a size of 110 the cross therefore sticks out 35 units to the right of the frame and 75 above
    // it.
    GameObject& object =
        ui.Node(frame.GetTransform(), "CloseButton", {110.0f, 110.0f}, {-20.0f, 20.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    UiImage& image = ui.Image(object, UiTheme::RED, {}, true);
    object.AddScript<UiButton>();
    auto& button = object.AddScript<CloseWindowButton>();
    button.SetImage(&image);
    button.SetLabel(&ui.Label(ui.Fill(object.GetTransform(), "Label"), "X", UiTheme::LARGE, UiTheme::TEXT, true));
    button.SetClickSound(1);
}

// The toast and its layer are two separate templates; neither is made a child of the other here.
void BuildMessages(TemplateSet& set) {
    const UiBuilder ui(set.GetScene());
    GameObject& messageObject = set.NewTemplate("MessageUI");
    RectTransform& rect = UiBuilder::RectOf(messageObject);
    rect.SetAnchors(BOTTOM, BOTTOM);
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta(MESSAGE_SIZE);
    // The alpha is taken from MessageUI, which also receives this image, so the template and the
    // script agree on one value.
    UiImage& back = ui.Image(messageObject, {0.0f, 0.0f, 0.0f, MessageUI::BACK_ALPHA});
    UiText& text = ui.Label(ui.Fill(messageObject.GetTransform(), "Text", 12.0f), "", UiTheme::MEDIUM);
    auto& message = messageObject.AddScript<MessageUI>();
    message.Setup(&text, &back);
    set.Add(message);

    GameObject& layer = set.NewTemplate("MessageContainer");
    RectTransform& layerRect = UiBuilder::RectOf(layer);
    // With anchors at both bottom corners the width follows the parent, so a size delta of 0 in x
    // means the parent's full width. In y both anchors are equal, so there the delta is the height
    // itself.
    layerRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    layerRect.SetPivot({0.5f, 0.0f});
    layerRect.SetSizeDelta({0.0f, MESSAGE_SIZE.y});
    layerRect.SetAnchoredPosition({0.0f, MESSAGES_BOTTOM});
    // The layer covers the full width from 330 to 434 units above the bottom. If it took the
    // pointer, it would swallow presses meant for whatever lies under that strip.
    layer.AddScript<CanvasGroup>().BlocksRaycasts = false;
    auto& container = layer.AddScript<MessageContainer>();
    container.SetAddToOpenedStack(false);
    set.Add(container);
}

// One settings line: the caption on the left, its button on the right.
BaseButton& SettingsRow(const UiBuilder& ui, Transform& inner, const char* name, float y, UiText*& caption,
                        float buttonWidth = 260.0f) {
    // The caption goes out through the reference and the button is the return value, so one call
    // fills two fields of the window's Parts.
    caption = &ui.Text(inner, std::string(name) + "Text", "", UiTheme::LARGE, {400.0f, 120.0f}, {-180.0f, y}, TOP);
    caption->Alignment = TextAlignment::Left;
    // The x offset keeps the button's right edge at 350 whatever its width: 260 gives a centre of
    // 220, 360 gives a centre of 170.
    GameObject& object = ui.Node(inner, std::string(name) + "Button", {buttonWidth, 120.0f},
                                 {390.0f - buttonWidth * 0.5f - 40.0f, y}, TOP);
    // White leaves the On and Off pictures, which the window sets later, in their own colours.
    UiImage& image = ui.Image(object, glm::vec4(1.0f), {}, true);
    object.AddScript<UiButton>();
    auto& button = object.AddScript<BaseButton>();
    button.SetImage(&image);
    // Inset so that a switch's word stays clear of its knob.
    button.SetLabel(&ui.Label(ui.Fill(object.GetTransform(), "Label", 22.0f), "", UiTheme::SMALL, UiTheme::TEXT, true));
    button.SetClickSound(1);
    return button;
}

void BuildSettingsWindow(TemplateSet& set) {
    GameObject* frame = nullptr;
    // ModalRoot sets frame, which must be filled before it is used below. The window script goes
    // on the root, the visible parts go on the frame.
    GameObject& root = ModalRoot(set, "SettingsWindow", {860.0f, 1120.0f}, frame);
    const UiBuilder ui(set.GetScene());
    Transform& inner = frame->GetTransform();
    SettingsWindow::Parts parts;
    parts.Title = &Title(ui, *frame, UiTheme::BLUE);
    // The switches are 150 units apart, and the language row is set off from them by a gap of 200.
    parts.MusicButton = &SettingsRow(ui, inner, "Music", -260.0f, parts.MusicText);
    parts.SoundButton = &SettingsRow(ui, inner, "Sound", -410.0f, parts.SoundText);
    parts.VibrationButton = &SettingsRow(ui, inner, "Vibration", -560.0f, parts.VibrationText);
    parts.LanguageButton = &SettingsRow(ui, inner, "Language", -760.0f, parts.LanguageText, 360.0f);
    // This button never gets a switch picture, so it needs a colour of its own instead of the
    // white tint.
    parts.LanguageButton->SetSpriteColor(UiTheme::PANEL_LIGHT);
    parts.RateButton = &ui.Button(inner, "RateButton", {560.0f, 130.0f}, {0.0f, 70.0f}, UiTheme::ACCENT, "rate_title",
                                  UiTheme::MEDIUM, BOTTOM);
    parts.RateButton->SetClickSound(1);
    CloseButton(ui, *frame);
    // Parts holds plain pointers into this template's own objects. A clone has to redirect them
    // through RemapReferences, so a new field in Parts needs a line there as well.
    auto& window = root.AddScript<SettingsWindow>();
    window.SetParts(parts);
    set.Add(window);
}

void BuildRateGameWindow(TemplateSet& set) {
    GameObject* frame = nullptr;
    GameObject& root = ModalRoot(set, "RateGameWindow", {860.0f, 940.0f}, frame);
    const UiBuilder ui(set.GetScene());
    Transform& inner = frame->GetTransform();
    RateGameWindow::Parts parts;
    parts.Title = &Title(ui, *frame, UiTheme::ACCENT);
    parts.Text = &ui.Text(inner, "Text", "", UiTheme::MEDIUM, {740.0f, 200.0f}, {0.0f, -290.0f}, TOP);
    parts.StarsText = &ui.Text(inner, "StarsText", "", UiTheme::MEDIUM, {740.0f, 90.0f}, {0.0f, -430.0f}, TOP);
    parts.StarsText->Color = UiTheme::TEXT_DIM;
    // The length of both texts depends on the language; wrapping keeps them within their boxes of
    // 740 units.
    parts.Text->Wrap = true;
    parts.StarsText->Wrap = true;
    constexpr float STAR_SIZE = 130.0f;
    constexpr float STAR_STEP = 145.0f;
    for (int i = 0; i < RateGameWindow::STARS; ++i) {
        // Index 2 is the centre of the row: i = 0 gives -290, i = 1 gives -145 and i = 4 gives
        // 290. The 2 belongs to a row of five and has to change together with STARS.
        const float x = (static_cast<float>(i) - 2.0f) * STAR_STEP;
        GameObject& star = ui.Node(inner, "Star" + std::to_string(i), {STAR_SIZE, STAR_SIZE}, {x, -560.0f}, TOP);
        UiImage& image = ui.Image(star, glm::vec4(1.0f), RateGameWindow::STAR, true);
        star.AddScript<UiButton>();
        auto& button = star.AddScript<BaseButton>();
        button.SetImage(&image);
        button.SetClickSound(1);
        // Stored from left to right, so index 0 is the leftmost star.
        parts.Stars[static_cast<size_t>(i)] = &button;
    }
    parts.RateButton = &ui.Button(inner, "RateButton", {520.0f, 150.0f}, {0.0f, 110.0f}, UiTheme::GREEN, "rate_button",
                                  UiTheme::LARGE, BOTTOM);
    parts.RateButton->SetClickSound(1);
    CloseButton(ui, *frame);
    auto& window = root.AddScript<RateGameWindow>();
    window.SetParts(parts);
    set.Add(window);
}

} // namespace

// The builders share nothing but the set, so another template can be added as one more call.
void BuildServiceTemplates(TemplateSet& set) {
    BuildMessages(set);
    BuildSettingsWindow(set);
    BuildRateGameWindow(set);
}

} // namespace maskfire
