/*
 * Builds the shared "HealthBar" template: a dark back plate, a bordered fill area with the fill
 * inside it, and a text label stretched over the whole bar. Objects are created from the root
 * down, because each child needs its parent's transform. The slider and the progress bar script
 * come last, since they are handed pointers to the fill and label made before.
 */
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/ProgressBarView.h"
#include "game/content/GameTemplates.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace maskfire {
namespace {

constexpr glm::vec2 BAR_SIZE{150.0f, 26.0f};
constexpr float BORDER = 3.0f;

RectTransform& Stretched(GameObject& object, float inset) {
    auto& rect = object.AddScript<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on the parent's corners the size delta adds to the parent's size: an inset
    // of 3 on 150 by 26 leaves 144 by 20.
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rect;
}

} // namespace

void BuildWorldBarTemplates(TemplateSet& set) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate("HealthBar");
    auto& rect = root.AddScript<RectTransform>();
    rect.SetSizeDelta(BAR_SIZE);
    auto& back = root.AddScript<UiImage>();
    back.Color = {0.05f, 0.05f, 0.07f, 0.85f};
    back.RaycastTarget = false;

    GameObject& area = scene.CreateObject("FillArea", &root.GetTransform());
    Stretched(area, BORDER);
    GameObject& fill = scene.CreateObject("Fill", &area.GetTransform());
    auto& fillRect = Stretched(fill, 0.0f);
    auto& fillImage = fill.AddScript<UiImage>();
    fillImage.RaycastTarget = false;

    GameObject& label = scene.CreateObject("Text", &root.GetTransform());
    Stretched(label, 0.0f);
    auto& text = label.AddScript<UiText>();
    text.FontSize = 22.0f;
    text.Bold = true;
    text.Wrap = false;
    text.Color = {1.0f, 1.0f, 1.0f, 1.0f};

    auto& slider = root.AddScript<UiSlider>();
    slider.Interactable = false;
    slider.FillRect = &fillRect;
    // The bar starts full, and the value is set without raising a change notification.
    slider.SetValueWithoutNotify(1.0f);

    auto& bar = root.AddScript<ProgressBarView>();
    ProgressBarViewSetup::Wire(bar, &slider, &text, &fillImage);
    ProgressBarViewSetup::SetLooks(bar, nullptr, {0.25f, 0.9f, 0.35f, 1.0f}, nullptr, {0.95f, 0.2f, 0.15f, 1.0f});
    set.Add(bar);
}

} // namespace maskfire
