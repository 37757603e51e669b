/*
 * Builds four templates for feedback drawn over the game: a popup number and a flying resource
 * icon, and a full-screen layer for each of the two. Each script gets its widgets and settings
 * before it is added to the set. Both layers let touches through and stay out of the stack of
 * opened windows.
 */
#include "game/ui/widgets/FeedbackTemplates.h"

#include "game/content/GameTemplates.h"
#include "game/ui/widgets/PopupValue.h"
#include "game/ui/widgets/PopupValueContainer.h"
#include "game/ui/widgets/ResourceBubbleUI.h"
#include "game/ui/widgets/ResourceBubblesContainer.h"
#include "game/ui/widgets/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace maskfire {
namespace {

// The anchors span the parent from corner to corner and the size delta adds nothing, so the layer
// follows the parent's size.
GameObject& FullScreen(TemplateSet& set, const char* name) {
    GameObject& root = set.NewTemplate(name);
    RectTransform& rect = UiBuilder::RectOf(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return root;
}

void BuildPopups(TemplateSet& set) {
    const UiBuilder ui(set.GetScene());
    GameObject& popupObject = set.NewTemplate("PopupValue");
    RectTransform& rect = UiBuilder::RectOf(popupObject);
    rect.SetSizeDelta({260.0f, 90.0f});
    UiText& text = ui.Label(popupObject, "", UiTheme::LARGE, UiTheme::TEXT, true);
    auto& popup = popupObject.AddScript<PopupValue>();
    PopupValue::Setup setup;
    setup.StartScale = glm::vec3(1.0f);
    setup.RandomizeScale = 0.25f;
    setup.Rotation = 18.0f;
    setup.Time = 0.7f;
    setup.HealColor = {0.35f, 1.0f, 0.45f, 1.0f};
    popup.SetSetup(setup);
    popup.SetText(&text);
    set.Add(popup);

    GameObject& layer = FullScreen(set, "PopupValueContainer");
    // The layer covers the whole screen; without this it could catch taps meant for the controls
    // beneath.
    layer.AddScript<CanvasGroup>().BlocksRaycasts = false;
    auto& container = layer.AddScript<PopupValueContainer>();
    container.SetAddToOpenedStack(false);
    // The layer's own rectangle, stretched by FullScreen, serves as the canvas area for the
    // popups.
    container.SetCanvasRect(layer.GetScript<RectTransform>());
    set.Add(container);
}

void BuildBubbles(TemplateSet& set) {
    const UiBuilder ui(set.GetScene());
    GameObject& bubbleObject = set.NewTemplate("ResourceBubble");
    UiBuilder::RectOf(bubbleObject).SetSizeDelta({72.0f, 72.0f});
    auto& bubble = bubbleObject.AddScript<ResourceBubbleUI>();
    // A white tint shows the sprite in its own colours.
    bubble.SetImage(&ui.Image(bubbleObject, glm::vec4(1.0f), "IconSoft"));
    set.Add(bubble);

    GameObject& layer = FullScreen(set, "ResourceBubblesContainer");
    layer.AddScript<CanvasGroup>().BlocksRaycasts = false;
    auto& container = layer.AddScript<ResourceBubblesContainer>();
    container.SetAddToOpenedStack(false);
    // The target is the soft counter of the screen it is shown over, set when the tree is built.
    container.AddSetup({BubbleTypes::Soft, nullptr, 1, 10});
    set.Add(container);
}

} // namespace

void BuildFeedbackTemplates(TemplateSet& set) {
    BuildPopups(set);
    BuildBubbles(set);
}

} // namespace maskfire
