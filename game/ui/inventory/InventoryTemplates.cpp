/*
 * Builds the scene templates for the inventory: a pooled list entry, and a window holding four
 * loadout slots, a stats bar, a paged item grid and the action card. BuildEntryParts gives list
 * entries, slots and the card's copy the same inner layout, so a change there shows in each of
 * them. Each builder creates its objects, gathers pointers to them in a Parts struct and hands
 * that to the script, which reaches its labels and buttons only through those pointers. Positions
 * are canvas units from an anchor, with y growing upwards, so offsets from the top are negative.
 */
#include "game/ui/inventory/InventoryTemplates.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/SafeArea.h"
#include "game/content/GameTemplates.h"
#include "game/ui/hud/GamePlayElementUI.h"
#include "game/ui/inventory/InventoryItem.h"
#include "game/ui/inventory/InventoryItemActions.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "game/ui/widgets/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <glm/vec3.hpp>

#include <string>

namespace maskfire {
namespace {

constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr glm::vec2 LEFT{0.0f, 0.5f};
constexpr glm::vec2 RIGHT{1.0f, 0.5f};
constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
// An entry is 20 units smaller than its cell both ways, and that difference is the gap between
// neighbours. The slots and the item grid both step by CELL, so their columns line up.
constexpr glm::vec2 ENTRY{220.0f, 250.0f};
constexpr glm::vec2 CELL{240.0f, 270.0f};
constexpr int SLOTS = 4;
constexpr int COLUMNS = 4;
constexpr int ROWS = 3;
// Room left under the window for the menu's inventory and map buttons.
constexpr float MENU_BUTTONS = 230.0f;
// Used both for the text and for Parts::NameSize, so the item knows the size its name was built
// with; the two must stay equal.
constexpr float NAME_SIZE = 30.0f;

// Icon, name, level and damage over a tappable background, or the empty look.
void BuildEntryParts(const UiBuilder& ui, GameObject& root, InventoryItem& item) {
    Transform& inner = root.GetTransform();
    InventoryItem::Parts parts;
    UiImage& back = ui.Image(root, UiTheme::PANEL_LIGHT, {}, true);
    root.AddScript<UiButton>();
    BaseButton& button = root.AddScript<BaseButton>();
    button.SetImage(&back);
    parts.Button = &button;

    GameObject& active = ui.Fill(inner, "Active");
    parts.Icon = &ui.Image(ui.Node(active.GetTransform(), "Icon", {120.0f, 120.0f}, {0.0f, 50.0f}), glm::vec4(1.0f));
    parts.Name = &ui.Text(active.GetTransform(), "Name", "", NAME_SIZE, {214.0f, 40.0f}, {0.0f, -32.0f});
    parts.Name->Bold = true;
    parts.Name->Wrap = false;
    parts.NameSize = NAME_SIZE;
    parts.Level = &ui.Text(active.GetTransform(), "Level", "", 26.0f, {204.0f, 34.0f}, {0.0f, -70.0f});
    parts.Level->Color = UiTheme::TEXT_DIM;
    parts.ParamText = &ui.Text(active.GetTransform(), "Param", "", 26.0f, {204.0f, 34.0f}, {0.0f, -102.0f});
    parts.ParamText->Color = UiTheme::GOLD;
    parts.ActiveContainer = &active;

    // The empty look is a sibling of "Active" that fills the same area. It starts switched off, so
    // a fresh entry has just one of the two looks on.
    GameObject& empty = ui.Fill(inner, "Empty");
    ui.Image(ui.Fill(empty.GetTransform(), "Hole", 10.0f), UiTheme::PANEL);
    UiText& caption =
        ui.LocalizedLabel(empty.GetTransform(), "Caption", "inventory_empty", UiTheme::SMALL, {200.0f, 50.0f});
    caption.Color = UiTheme::TEXT_DIM;
    empty.SetActive(false);
    parts.EmptyContainer = &empty;
    item.SetParts(parts);
}

// Slots are spread evenly around the centre of the parent's top edge. With four slots and 240-unit
// cells, indexes 0 to 3 land at x = -360, -120, 120 and 360. The name counts from 1, so index 0 is
// "Slot1".
InventoryItem& BuildSlot(const UiBuilder& ui, Transform& parent, int index, float y) {
    const float x = (static_cast<float>(index) - (SLOTS - 1) * 0.5f) * CELL.x;
    GameObject& root = ui.Node(parent, fmt::format("Slot{}", index + 1), ENTRY, {x, y}, TOP);
    auto& item = root.AddScript<InventoryItem>();
    BuildEntryParts(ui, root, item);
    return item;
}

// The pooled entry of the list, tagged so the tutorial can point at an owned weapon.
void BuildListEntry(TemplateSet& set) {
    const UiBuilder ui(set.GetScene());
    GameObject& root = set.NewTemplate("InventoryItem");
    RectTransform& rect = UiBuilder::RectOf(root);
    // Anchor and pivot both sit in the top left corner, so the position RedrawList sets is the
    // entry's own top left corner inside the container. With another pivot the whole grid would
    // shift.
    rect.SetAnchors(TOP_LEFT, TOP_LEFT);
    rect.SetPivot(TOP_LEFT);
    rect.SetSizeDelta(ENTRY);
    // The tag is added here and not in BuildEntryParts, because the slots and the card's copy
    // share that function and must not carry the list entry's tag.
    root.AddScript<GamePlayElementUI>(GamePlayElement::InventoryWeapon);
    auto& item = root.AddScript<InventoryItem>();
    BuildEntryParts(ui, root, item);
    // Only this InventoryItem is added to the set; those in the slots and on the card exist just
    // as parts of the window's template.
    set.Add(item);
}

// Lays out an icon and its value leftwards from "right", the text's right edge measured from the
// bar's right end. For Soft, right -220 and width 225 put the text's left edge at -445 and the
// 60-unit icon's centre at -445 - 8 - 30 = -483. Hard's icon starts at -213, just 7 units past the
// end of Soft's text, so widening Hard means moving Soft too.
UiText& Counter(const UiBuilder& ui, Transform& parent, const char* name, const char* sprite, float right,
                float width) {
    constexpr float ICON = 60.0f;
    constexpr float GAP = 8.0f;
    const float textLeft = right - width;
    ui.Image(ui.Node(parent, fmt::format("{}Icon", name), {ICON, ICON}, {textLeft - GAP - ICON * 0.5f, 0.0f}, RIGHT),
             glm::vec4(1.0f), sprite);
    UiText& text = ui.Text(parent, name, "0", UiTheme::MEDIUM, {width, 70.0f}, {right - width * 0.5f, 0.0f}, RIGHT);
    text.Alignment = TextAlignment::Left;
    text.Bold = true;
    return text;
}

// The badge and the experience column are placed from the bar's left end, the two counters from
// its right. The column spans 140 to 410 and Soft's icon begins 513 from the right, at 487 on this
// 1000-unit bar, so a narrower bar soon brings them together.
void BuildStats(const UiBuilder& ui, Transform& frame, InventoryWindow::Parts& parts) {
    GameObject& stats = ui.Node(frame, "Stats", {1000.0f, 120.0f}, {0.0f, -135.0f}, TOP, {0.5f, 1.0f});
    ui.Image(stats, UiTheme::BAR);
    Transform& bar = stats.GetTransform();
    GameObject& badge = ui.Node(bar, "LevelBadge", {100.0f, 100.0f}, {70.0f, 0.0f}, LEFT);
    ui.Image(badge, UiTheme::ACCENT);
    parts.Level = &ui.Label(ui.Fill(badge.GetTransform(), "Level"), "1", UiTheme::LARGE, UiTheme::TEXT, true);
    UiText& caption =
        ui.LocalizedLabel(bar, "LevelCaption", "level", UiTheme::SMALL, {270.0f, 40.0f}, {275.0f, 32.0f}, LEFT);
    caption.Alignment = TextAlignment::Left;
    UiSlider& expBar = ui.Bar(bar, "ExpBar", {270.0f, 24.0f}, {275.0f, -2.0f}, UiTheme::GREEN, LEFT);
    auto& expProgress = expBar.Owner()->AddScript<SliderProgressUI>();
    // Only the slider is attached here; the progress it follows belongs to the running game and is
    // given in InventoryWindow::Init.
    expProgress.Setup(&expBar);
    parts.ExpSlider = &expProgress;
    parts.Exp = &ui.Text(bar, "Exp", "", UiTheme::SMALL, {270.0f, 40.0f}, {275.0f, -36.0f}, LEFT);
    parts.Exp->Alignment = TextAlignment::Left;
    parts.Exp->Color = UiTheme::TEXT_DIM;
    parts.Soft = &Counter(ui, bar, "Soft", "IconSoft", -220.0f, 225.0f);
    parts.Hard = &Counter(ui, bar, "Hard", "IconHard", -15.0f, 130.0f);
}

// The arrows and the page text share one line, 75 units above the frame's bottom edge. The arrows'
// inner edges are 155 from the centre and the text reaches 100, so there are 55 units between them
// on each side. RedrawList replaces the "1/1".
void BuildPageArrows(const UiBuilder& ui, Transform& frame, InventoryWindow::Parts& parts) {
    const auto arrow = [&](const char* name, const char* glyph, float x) -> BaseButton& {
        BaseButton& button =
            ui.Button(frame, name, {130.0f, 90.0f}, {x, 75.0f}, UiTheme::PANEL_LIGHT, {}, UiTheme::LARGE, BOTTOM);
        button.SetLabel(
            &ui.Label(ui.Fill(button.Owner()->GetTransform(), "Label"), glyph, UiTheme::LARGE, UiTheme::TEXT, true));
        button.SetClickSound(1);
        return button;
    };
    parts.PreviousPage = &arrow("PreviousPage", "<", -220.0f);
    parts.NextPage = &arrow("NextPage", ">", 220.0f);
    parts.PageText = &ui.Text(frame, "Page", "1/1", UiTheme::MEDIUM, {200.0f, 70.0f}, {0.0f, 75.0f}, BOTTOM);
}

// A card over the tapped entry: the read-only copy, the action below it and a small info button;
// the clear frame around it catches taps beside the card.
InventoryItemActions& BuildActions(const UiBuilder& ui, Transform& parent) {
    GameObject& root = ui.Fill(parent, "ItemActions");
    InventoryItemActions::Parts parts;
    // The frame is made before the card so that the card lies over it: a tap on the card must not
    // reach the frame, which would hide the panel.
    GameObject& frame = ui.Fill(root.GetTransform(), "FrameButton");
    ui.Image(frame, UiTheme::DIM, {}, true);
    frame.AddScript<UiButton>();
    parts.FrameButton = &frame.AddScript<BaseButton>();

    GameObject& card = ui.Node(root.GetTransform(), "Card", CELL);
    parts.Container = &card;
    // The back must cover the copy as well as the action button under it, since the card is kept
    // on screen by this extent. It is 280 by 430 and centred at -70, so it runs from 145 down to
    // -285, while the button ends at -250.
    GameObject& back = ui.Node(card.GetTransform(), "CardBack", {CELL.x + 40.0f, CELL.y + 160.0f}, {0.0f, -70.0f});
    ui.Image(back, UiTheme::PANEL, {}, true);
    parts.CardBack = &back;
    GameObject& copy = ui.Node(card.GetTransform(), "Item", ENTRY);
    auto& item = copy.AddScript<InventoryItem>();
    BuildEntryParts(ui, copy, item);
    parts.ReadOnlyItem = &item;
    // The cover lies over the whole copy and takes its taps, which keeps the copy read-only
    // although it is built with a button of its own. The info button is created later, so it stays
    // above the cover.
    GameObject& cover = ui.Fill(card.GetTransform(), "ItemButton");
    ui.Image(cover, UiTheme::CLEAR, {}, true);
    cover.AddScript<UiButton>();
    parts.ItemButton = &cover.AddScript<BaseButton>();

    BaseButton& action = ui.Button(card.GetTransform(), "ActionButton", {250.0f, 100.0f}, {0.0f, -200.0f},
                                   UiTheme::GREEN, "Take on", 38.0f);
    action.SetClickSound(1);
    action.Owner()->AddScript<GamePlayElementUI>(GamePlayElement::ActionButton);
    parts.ActionButton = &action;
    // The same colours the button was just built with, so the allowed look matches the initial
    // one. The greyed colours keep their defaults from Parts.
    parts.ActionColor = UiTheme::GREEN;
    parts.ActionTextColor = UiTheme::TEXT;
    BaseButton& info =
        ui.Button(card.GetTransform(), "InfoButton", {56.0f, 56.0f}, {100.0f, 100.0f}, UiTheme::BLUE, {});
    info.SetLabel(&ui.Label(ui.Fill(info.Owner()->GetTransform(), "Label"), "i", UiTheme::SMALL, UiTheme::TEXT, true));
    parts.InfoButton = &info;

    auto& actions = root.AddScript<InventoryItemActions>();
    actions.SetParts(parts);
    return actions;
}

// The root stretches over its parent, the safe area lies inside it, and the frame with the content
// lies inside that. The action panel is a child of the safe area and not of the frame, so its
// tap-catching background also covers the strip left under the window.
void BuildInventoryWindow(TemplateSet& set) {
    GameObject& root = set.NewTemplate("InventoryWindow");
    const UiBuilder ui(set.GetScene());
    RectTransform& rect = UiBuilder::RectOf(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddScript<CanvasGroup>();
    // The safe part of the screen; the open animation scales it.
    GameObject& safe = ui.Fill(root.GetTransform(), std::string(BaseWindow::INNER_WINDOW));
    auto& area = safe.AddScript<SafeArea>();
    area.SetEdges(true, true, true, true);
    area.SetBottomOffset(UiTheme::BANNER_ROOM); // as the menu's, whose buttons stay in sight below
    area.UpdateOffset();
    GameObject& frame = ui.Fill(safe.GetTransform(), "Frame");
    RectTransform& frameRect = UiBuilder::RectOf(frame);
    frameRect.SetOffsetMin({20.0f, MENU_BUTTONS});
    frameRect.SetOffsetMax({-20.0f, -20.0f});
    // Opaque: the menu's bright buttons lie under it.
    ui.Image(frame, glm::vec4(glm::vec3(UiTheme::PANEL), 1.0f), {}, true);
    Transform& inner = frame.GetTransform();

    InventoryWindow::Parts parts;
    GameObject& banner = ui.Node(inner, "TitleBanner", {620.0f, 100.0f}, {0.0f, -20.0f}, TOP, {0.5f, 1.0f});
    ui.Image(banner, UiTheme::BLUE);
    ui.LocalizedLabel(banner.GetTransform(), "Title", "inventory", UiTheme::LARGE, {620.0f, 100.0f}).Bold = true;
    BuildStats(ui, inner, parts);

    ui.LocalizedLabel(inner, "LoadoutCaption", "loadout", UiTheme::MEDIUM, {700.0f, 54.0f}, {0.0f, -285.0f}, TOP)
        .Color = UiTheme::GOLD;
    // Pushed from left to right, and the order matters: Open puts the i-th chosen weapon into the
    // i-th slot.
    for (int i = 0; i < SLOTS; ++i) {
        parts.Weapons.push_back(&BuildSlot(ui, inner, i, -445.0f));
    }
    ui.LocalizedLabel(inner, "ItemsCaption", "inventory_items", UiTheme::MEDIUM, {700.0f, 54.0f}, {0.0f, -610.0f}, TOP)
        .Color = UiTheme::GOLD;
    // The last column's 20-unit gap is empty, so the 960-unit grid is moved right by 10 to centre
    // the visible entries. They then run from -470 to 470, exactly under the slots.
    GameObject& list = ui.Node(inner, "Items", {CELL.x * COLUMNS, CELL.y * ROWS}, {10.0f, -650.0f}, TOP, {0.5f, 1.0f});
    parts.ItemsContainer = &list.GetTransform();
    parts.NothingListed = &ui.LocalizedLabel(inner, "NothingListed", "inventory_nothing", UiTheme::SMALL,
                                             {800.0f, 140.0f}, {0.0f, -760.0f}, TOP);
    parts.NothingListed->Color = UiTheme::TEXT_DIM;
    parts.NothingListed->Wrap = true;
    // RedrawList computes page size and positions from these values, so they must be the ones the
    // container above was sized with.
    parts.Columns = COLUMNS;
    parts.Rows = ROWS;
    parts.Cell = CELL;
    BuildPageArrows(ui, inner, parts);
    parts.ItemActions = &BuildActions(ui, safe.GetTransform());

    auto& window = root.AddScript<InventoryWindow>();
    window.SetAddToOpenedStack(false);
    window.SetParts(parts);
    set.Add(window);
}

} // namespace

// Both templates must be in the set before a window is initialised, because InventoryWindow::Init
// spawns pooled InventoryItem entries.
void BuildInventoryTemplates(TemplateSet& set) {
    BuildListEntry(set);
    BuildInventoryWindow(set);
}

} // namespace maskfire
