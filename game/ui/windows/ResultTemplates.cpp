/*
 * Builds the templates for the loot row and the win, pause and lose windows in code. Each window
 * starts from ModalRoot, fills the returned frame with a banner and its controls, and only then
 * adds its window script, hands it the collected pointers and puts it in the set. Those pointers
 * lead to objects inside the same template, so a clone has to remap them to its own children.
 */
#include "game/ui/windows/ResultTemplates.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "game/content/GameTemplates.h"
#include "game/ui/widgets/LocalizedText.h"
#include "game/ui/widgets/UiBuilder.h"
#include "game/ui/windows/LootItemUI.h"
#include "game/ui/windows/LoseWindow.h"
#include "game/ui/windows/ModalTemplate.h"
#include "game/ui/windows/PauseWindow.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <string>
#include <string_view>

namespace maskfire {
namespace {

// Anchors on the middle of the parent's top and bottom edges. y grows upwards, so offsets from TOP
// are negative and those from BOTTOM positive.
constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr float LOOT_ANIMATION = 0.35f;

// The title on its coloured banner; a fixed title when `token` is given.
UiText& Banner(const UiBuilder& ui, GameObject& frame, UiImage*& bannerImage, glm::vec4 color,
               std::string_view token = {}) {
    // The pivot is on the top edge, so -30 leaves 30 units above the banner, which spans 30 to 160
    // below the frame's top.
    GameObject& banner =
        ui.Node(frame.GetTransform(), "TitleBanner", {700.0f, 130.0f}, {0.0f, -30.0f}, TOP, {0.5f, 1.0f});
    bannerImage = &ui.Image(banner, color);
    UiText& title = ui.Label(ui.Fill(banner.GetTransform(), "Title"), "", UiTheme::TITLE, UiTheme::TEXT, true);
    if (!token.empty()) {
        title.Owner()->AddScript<LocalizedText>().Setup(&title, std::string(token));
    }
    return title;
}

void BuildLootItem(TemplateSet& set) {
    const UiBuilder ui(set.GetScene());
    GameObject& root = set.NewTemplate("LootItem");
    RectTransform& rect = UiBuilder::RectOf(root);
    rect.SetAnchors(TOP, TOP);
    rect.SetSizeDelta({720.0f, 112.0f});
    ui.Image(root, UiTheme::PANEL_LIGHT);
    // Centred 66 units from the left edge, the 92-wide icon covers 20 to 112.
    GameObject& icon = ui.Node(root.GetTransform(), "Icon", {92.0f, 92.0f}, {66.0f, 0.0f}, {0.0f, 0.5f});
    UiImage& image = ui.Image(icon, glm::vec4(1.0f));
    // In the 720-wide row the label runs from 140 to 700, which leaves 28 units after the icon and
    // 20 at the right end.
    UiText& label = ui.Text(root.GetTransform(), "Label", "", UiTheme::LARGE, {560.0f, 92.0f}, {60.0f, 0.0f});
    label.Bold = true;
    auto& item = root.AddScript<LootItemUI>();
    item.Setup(&image, &label, LOOT_ANIMATION);
    set.Add(item);
}

void BuildWinWindow(TemplateSet& set) {
    GameObject* frame = nullptr;
    GameObject& root = ModalRoot(set, "WinWindow", {920.0f, 1400.0f}, frame);
    const UiBuilder ui(set.GetScene());
    Transform& inner = frame->GetTransform();
    WinWindow::Parts parts;
    // Banner fills TitleBanner through its reference parameter. The template starts in the win
    // colour, and the window receives both colours.
    parts.Title = &Banner(ui, *frame, parts.TitleBanner, UiTheme::ACCENT);
    parts.WinBannerColor = UiTheme::ACCENT;
    parts.LoseBannerColor = UiTheme::RED;
    parts.ResultImage =
        &ui.Image(ui.Node(inner, "ResultImage", {210.0f, 210.0f}, {0.0f, -280.0f}, TOP), glm::vec4(1.0f));
    GameObject& money = ui.Node(inner, "Money", {520.0f, 90.0f}, {0.0f, -445.0f}, TOP);
    ui.Image(ui.Node(money.GetTransform(), "Icon", {80.0f, 80.0f}, {-110.0f, 0.0f}), glm::vec4(1.0f), "IconSoft");
    parts.MoneyAmount = &ui.Text(money.GetTransform(), "Amount", "0", UiTheme::TITLE, {260.0f, 90.0f}, {60.0f, 0.0f});
    parts.MoneyAmount->Color = UiTheme::GOLD;
    parts.MoneyAmount->Bold = true;
    GameObject& column = ui.Node(inner, "Loot", {760.0f, 620.0f}, {0.0f, -520.0f}, TOP, {0.5f, 1.0f});
    parts.LootContainer = &column.GetTransform();
    // The empty token makes Button skip its label; one is built by hand below, so the window can
    // hold a pointer to it.
    BaseButton& next =
        ui.Button(inner, "NextButton", {560.0f, 150.0f}, {0.0f, 125.0f}, UiTheme::GREEN, {}, UiTheme::LARGE, BOTTOM);
    next.SetClickSound(1);
    parts.NextButton = &next;
    parts.NextButtonText =
        &ui.Label(ui.Fill(next.Owner()->GetTransform(), "Label"), "", UiTheme::LARGE, UiTheme::TEXT, true);
    next.SetLabel(parts.NextButtonText);
    auto& window = root.AddScript<WinWindow>();
    window.SetParts(parts);
    set.Add(window);
}

void BuildPauseWindow(TemplateSet& set) {
    GameObject* frame = nullptr;
    GameObject& root = ModalRoot(set, "PauseWindow", {820.0f, 450.0f}, frame);
    const UiBuilder ui(set.GetScene());
    UiImage* banner = nullptr;
    Banner(ui, *frame, banner, UiTheme::BLUE, "pause");
    BaseButton& resume = ui.Button(frame->GetTransform(), "ResumeButton", {560.0f, 160.0f}, {0.0f, 110.0f},
                                   UiTheme::GREEN, "resume", UiTheme::LARGE, BOTTOM);
    resume.SetClickSound(1);
    auto& window = root.AddScript<PauseWindow>();
    // This template has no exit button, so that reference stays null.
    window.Setup(nullptr, &resume);
    set.Add(window);
}

void BuildLoseWindow(TemplateSet& set) {
    GameObject* frame = nullptr;
    GameObject& root = ModalRoot(set, "LoseWindow", {860.0f, 1000.0f}, frame);
    const UiBuilder ui(set.GetScene());
    Transform& inner = frame->GetTransform();
    UiImage* banner = nullptr;
    Banner(ui, *frame, banner, UiTheme::RED, "defeat");
    LoseWindow::Parts parts;
    GameObject& timer = ui.Node(inner, "Timer", {280.0f, 280.0f}, {0.0f, -360.0f}, TOP);
    ui.Image(timer, UiTheme::TRACK);
    // The 10-unit inset leaves a rim of track round the 260-unit dial.
    parts.TimerImage = &ui.Image(ui.Fill(timer.GetTransform(), "Fill", 10.0f), UiTheme::ACCENT);
    // Filled in a full circle from the top, the image shows the share LoseWindow sets: with 7.5
    // seconds left, 0.75 of the circle.
    parts.TimerImage->Type = ImageType::Filled;
    parts.TimerImage->Method = FillMethod::Radial360;
    parts.TimerImage->Origin = FillOrigin::Top;
    // Matches LoseWindow::DURATION until the first update writes the real value.
    parts.TimerText = &ui.Label(ui.Fill(timer.GetTransform(), "Seconds"), "10", UiTheme::TITLE, UiTheme::TEXT, true);
    parts.AdButton = &ui.Button(inner, "AdButton", {600.0f, 150.0f}, {0.0f, 300.0f}, UiTheme::ACCENT, "watch_video",
                                UiTheme::MEDIUM, BOTTOM);
    parts.ContinueButton = &ui.Button(inner, "ContinueButton", {600.0f, 130.0f}, {0.0f, 120.0f}, UiTheme::PANEL_LIGHT,
                                      "continue", UiTheme::MEDIUM, BOTTOM);
    parts.AdButton->SetClickSound(1);
    parts.ContinueButton->SetClickSound(1);
    auto& window = root.AddScript<LoseWindow>();
    // SetParts copies the struct, so the parts must be filled in by now.
    window.SetParts(parts);
    set.Add(window);
}

} // namespace

void BuildResultTemplates(TemplateSet& set) {
    BuildLootItem(set);
    BuildWinWindow(set);
    BuildPauseWindow(set);
    BuildLoseWindow(set);
}

} // namespace maskfire
