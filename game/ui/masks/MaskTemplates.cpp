/*
 * Builds the mask selection window as a template: a dimmed back, a framed panel with title and
 * balances, three offers and two buttons. While the tree grows, pointers to the widgets needed at
 * run time are gathered in Parts structures, which are then handed to the MaskItem and
 * ChooseMaskWindow scripts. The offers are built with empty texts, which MaskItem::Show fills.
 */
#include "game/ui/masks/MaskTemplates.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "game/content/GameTemplates.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/masks/MaskItem.h"
#include "game/ui/widgets/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <string>

namespace maskfire {
namespace {

constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr float OFFER_HEIGHT = 230.0f;

// Offers are anchored to the frame's top edge, 260 units apart (230 high plus a gap of 30): index
// 0 sits at -330, index 1 at -590 and index 2 at -850.
MaskItem& BuildOffer(const UiBuilder& ui, Transform& parent, int index) {
    GameObject& root = ui.Node(parent, "Mask" + std::to_string(index), {800.0f, OFFER_HEIGHT},
                               {0.0f, -330.0f - static_cast<float>(index) * (OFFER_HEIGHT + 30.0f)}, TOP);
    ui.Image(root, UiTheme::PANEL_LIGHT);
    Transform& inner = root.GetTransform();
    MaskItem::Parts parts;
    parts.Icon = &ui.Image(ui.Node(inner, "Icon", {170.0f, 170.0f}, {110.0f, 0.0f}, {0.0f, 0.5f}), glm::vec4(1.0f));
    parts.BonusText = &ui.Text(inner, "Bonus", "", UiTheme::SMALL, {360.0f, 110.0f}, {-20.0f, 40.0f});
    parts.BonusText->Wrap = true;
    // The size the label was built with is recorded as the upper limit from which Show shrinks a
    // long text.
    parts.BonusSize = UiTheme::SMALL;
    parts.Duration = &ui.Text(inner, "Duration", "", UiTheme::SMALL, {360.0f, 70.0f}, {-20.0f, -60.0f});
    parts.Duration->Color = UiTheme::TEXT_DIM;
    BaseButton& buy = ui.Button(inner, "BuyButton", {200.0f, 120.0f}, {-120.0f, 0.0f}, UiTheme::GREEN, {},
                                UiTheme::MEDIUM, {1.0f, 0.5f});
    buy.SetClickSound(1);
    // The price text fills the button and is also set as its label, so one text serves both: Show
    // writes the amount into it and Redraw recolours it through the button.
    parts.Price = &ui.Label(ui.Fill(buy.Owner()->GetTransform(), "Price"), "", UiTheme::MEDIUM, UiTheme::GOLD, true);
    buy.SetLabel(parts.Price);
    parts.Button = &buy;
    // Both match the colours the button and its label were built with, so an offer that becomes
    // affordable again gets the same look back. The greyed pair keeps its defaults from Parts.
    parts.ButtonColor = UiTheme::GREEN;
    parts.PriceColor = UiTheme::GOLD;
    auto& item = root.AddScript<MaskItem>();
    item.SetParts(parts);
    return item;
}

} // namespace

void BuildMaskTemplates(TemplateSet& set) {
    GameObject& root = set.NewTemplate("ChooseMaskWindow");
    const UiBuilder ui(set.GetScene());
    RectTransform& rect = UiBuilder::RectOf(root);
    // Stretched from corner to corner with no extra size, the root covers its parent whatever the
    // screen's shape.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddScript<CanvasGroup>();
    ui.Image(ui.Fill(root.GetTransform(), "Back"), UiTheme::DIM, {}, true);
    // Named by BaseWindow's constant, so a rename there carries over to this node.
    GameObject& frame = ui.Node(root.GetTransform(), std::string(BaseWindow::INNER_WINDOW), {900.0f, 1350.0f});
    ui.Image(frame, UiTheme::PANEL);
    Transform& inner = frame.GetTransform();

    ChooseMaskWindow::Parts parts;
    GameObject& banner = ui.Node(inner, "TitleBanner", {800.0f, 130.0f}, {0.0f, -30.0f}, TOP, {0.5f, 1.0f});
    ui.Image(banner, UiTheme::BLUE);
    ui.LocalizedLabel(banner.GetTransform(), "Title", "choose_mask", UiTheme::LARGE, {780.0f, 130.0f}).Bold = true;
    GameObject& money = ui.Node(inner, "Money", {800.0f, 80.0f}, {0.0f, -200.0f}, TOP);
    ui.Image(ui.Node(money.GetTransform(), "SoftIcon", {70.0f, 70.0f}, {-300.0f, 0.0f}), glm::vec4(1.0f), "IconSoft");
    parts.Soft = &ui.Text(money.GetTransform(), "Soft", "0", UiTheme::MEDIUM, {220.0f, 80.0f}, {-140.0f, 0.0f});
    ui.Image(ui.Node(money.GetTransform(), "HardIcon", {70.0f, 70.0f}, {60.0f, 0.0f}), glm::vec4(1.0f), "IconHard");
    parts.Hard = &ui.Text(money.GetTransform(), "Hard", "0", UiTheme::MEDIUM, {220.0f, 80.0f}, {220.0f, 0.0f});
    // The offers' own input group starts deaf; the window opens it shortly after it opens.
    GameObject& offers = ui.Fill(inner, "Offers");
    // The add-soft and continue buttons are placed under the frame, not under Offers, so this
    // group does not hold back taps on them.
    parts.InputGroup = &offers.AddScript<CanvasGroup>();
    parts.InputGroup->BlocksRaycasts = false;
    for (size_t i = 0; i < ChooseMaskWindow::MASK_COUNT; ++i) {
        // The array follows the layout: Masks[0] is the top offer, Masks[2] the lowest.
        parts.Masks[i] = &BuildOffer(ui, offers.GetTransform(), static_cast<int>(i));
    }
    // Measured up from the bottom edge: 290 here and 120 for the continue button are 170 apart,
    // which leaves 40 between two buttons 130 high.
    parts.AddSoftButton = &ui.Button(inner, "AddSoftButton", {560.0f, 130.0f}, {0.0f, 290.0f}, UiTheme::ACCENT, {},
                                     UiTheme::MEDIUM, BOTTOM);
    parts.AddSoftButton->SetLabel(
        &ui.Label(ui.Fill(parts.AddSoftButton->Owner()->GetTransform(), "Amount"), "", UiTheme::MEDIUM));
    // What the video pays: a coin beside the amount, and a play mark.
    ui.Image(ui.Node(parts.AddSoftButton->Owner()->GetTransform(), "SoftIcon", {70.0f, 70.0f}, {-170.0f, 0.0f}),
             glm::vec4(1.0f), "IconSoft");
    ui.Label(ui.Node(parts.AddSoftButton->Owner()->GetTransform(), "PlayMark", {70.0f, 70.0f}, {180.0f, 0.0f}),
             "\u25B6", UiTheme::MEDIUM);
    parts.ContinueButton = &ui.Button(inner, "ContinueButton", {560.0f, 130.0f}, {0.0f, 120.0f}, UiTheme::GREEN,
                                      "continue", UiTheme::MEDIUM, BOTTOM);
    parts.AddSoftButton->SetClickSound(1);
    parts.ContinueButton->SetClickSound(1);
    auto& window = root.AddScript<ChooseMaskWindow>();
    // SetParts copies the structure, so this has to wait until it is complete; a pointer filled in
    // later would not reach the window.
    window.SetParts(parts);
    set.Add(window);
}

} // namespace maskfire
