/*
 * Builds the templates of the menu and the in-level window in code. Both builders follow one path:
 * WindowRoot makes a full-screen root with a safe area, the widgets are placed inside that area,
 * and pointers to them are gathered in a Parts struct. The window script is then added to the
 * root, given its parts and registered with the template set. The widgets start with placeholder
 * or empty contents, which the window scripts fill in at run time. Positions are offsets from an
 * anchor, so the numbers of neighbouring widgets depend on each other.
 */
#include "game/ui/hud/HudTemplates.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/SafeArea.h"
#include "game/content/GameTemplates.h"
#include "game/ui/hud/GamePlayElementUI.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/hud/MaskUI.h"
#include "game/ui/widgets/InputScroll.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "game/ui/widgets/TextParamUI.h"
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

namespace maskfire {
namespace {

// Anchors are fractions of the parent, with x from left to right and y from bottom to top. Offsets
// count from there, so under TOP a negative y moves down and under RIGHT a negative x moves
// inwards.
constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr glm::vec2 LEFT{0.0f, 0.5f};
constexpr glm::vec2 RIGHT{1.0f, 0.5f};
// WeaponSlot centres the row by this count, so a change moves all slots; at a spacing of 240 the
// row must still fit the screen's width.
constexpr int WEAPON_SLOTS = 4;

// A full-screen window with its input group, and the safe part of the screen inside it, above
// the ad banner.
GameObject& WindowRoot(TemplateSet& set, const char* name, GameObject*& safe) {
    // Returns the root, which gets the window script, and hands back the inner area through
    // `safe`, which is where the visible widgets belong.
    GameObject& root = set.NewTemplate(name);
    const UiBuilder ui(set.GetScene());
    RectTransform& rect = UiBuilder::RectOf(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddScript<CanvasGroup>();
    safe = &ui.Fill(root.GetTransform(), "Safe");
    auto& area = safe->AddScript<SafeArea>();
    area.SetEdges(true, true, true, true);
    area.SetBottomOffset(UiTheme::BANNER_ROOM);
    area.UpdateOffset();
    return root;
}

// Adds the tag and returns it, so that the caller can also put it on the HUD's list.
GamePlayElementUI& Tag(GameObject& object, GamePlayElement element) {
    return object.AddScript<GamePlayElementUI>(element);
}

// A currency: its icon and a number beside it.
// A currency icon with its amount to the right; `right` is where the amount ends, measured from
// the bar's right edge. Soft reaches seven digits late in the game, hard stays short.
UiText& Counter(const UiBuilder& ui, Transform& parent, const char* name, const char* sprite, float right,
                float width) {
    constexpr float ICON = 60.0f;
    constexpr float GAP = 8.0f;
    // Works from right to left. For soft, right is -250 and width 225, so the text starts at -475
    // and the icon's centre lies at -475 - 8 - 30 = -513.
    const float textLeft = right - width;
    GameObject& icon =
        ui.Node(parent, fmt::format("{}Icon", name), {ICON, ICON}, {textLeft - GAP - ICON * 0.5f, 0.0f}, RIGHT);
    ui.Image(icon, glm::vec4(1.0f), sprite);
    UiText& text = ui.Text(parent, name, "0", UiTheme::MEDIUM, {width, 70.0f}, {right - width * 0.5f, 0.0f}, RIGHT);
    // Keeps a short amount next to its icon, with the spare width on the right.
    text.Alignment = TextAlignment::Left;
    text.Bold = true;
    return text;
}

// The soft amount ends at -250 and the hard icon begins at -233, which leaves 17 units between the
// two counters. Widening the hard counter pushes its icon into the soft amount unless this one
// moves as well.
UiText& SoftCounter(const UiBuilder& ui, Transform& parent) {
    return Counter(ui, parent, "Soft", "IconSoft", -250.0f, 225.0f);
}

// The amount covers -165 to -15 from the right edge, and its icon stands just left of that.
UiText& HardCounter(const UiBuilder& ui, Transform& parent) {
    return Counter(ui, parent, "Hard", "IconHard", -15.0f, 150.0f);
}

// Builds the menu from back to front, because later siblings draw over earlier ones. The sprites
// and most texts stay empty here, since HUD::Redraw and HUD::UpdateStageInfo set them.
void BuildHud(TemplateSet& set) {
    GameObject* safe = nullptr;
    GameObject& root = WindowRoot(set, "HUD", safe);
    const UiBuilder ui(set.GetScene());
    // Drags over the menu's free space scroll its camera.
    GameObject& scroll = ui.Fill(root.GetTransform(), "InputScroll");
    // The safe area already exists at this point, so the scroll layer is moved behind it; in
    // front, it would take the presses meant for the buttons.
    scroll.GetTransform().SetSiblingIndex(0);
    // The image is invisible, but it gives the pointer something to hit.
    ui.Image(scroll, UiTheme::CLEAR, {}, true);
    scroll.AddScript<InputScroll>();
    Transform& area = safe->GetTransform();
    HUD::Parts parts;
    // HUD::UpdateOffset goes through this list to lay the area out again.
    parts.SafeAreas.push_back(safe->GetScript<SafeArea>());

    // Player level and experience, currencies.
    GameObject& top = ui.Node(area, "TopBar", {1040.0f, 150.0f}, {0.0f, -20.0f}, TOP, {0.5f, 1.0f});
    ui.Image(top, UiTheme::BAR);
    GameObject& badge = ui.Node(top.GetTransform(), "LevelBadge", {120.0f, 120.0f}, {80.0f, 0.0f}, LEFT);
    ui.Image(badge, UiTheme::ACCENT);
    parts.Level = &ui.Label(ui.Fill(badge.GetTransform(), "Level"), "1", UiTheme::LARGE, UiTheme::TEXT, true);
    // Caption, bar and experience text share one column, 300 wide and centred at 310, so it runs
    // from 160 to 460. Their rows lie 40 apart, at 36, -4 and -44. The badge ends at 140 and the
    // soft icon begins at 497 in this bar of 1040, so the column has little room to grow.
    UiText& levelCaption = ui.LocalizedLabel(top.GetTransform(), "LevelCaption", "level", UiTheme::SMALL,
                                             {300.0f, 44.0f}, {310.0f, 36.0f}, LEFT);
    levelCaption.Alignment = TextAlignment::Left;
    UiSlider& expBar = ui.Bar(top.GetTransform(), "ExpBar", {300.0f, 26.0f}, {310.0f, -4.0f}, UiTheme::GREEN, LEFT);
    auto& expProgress = expBar.Owner()->AddScript<SliderProgressUI>();
    expProgress.Setup(&expBar);
    // HUD::Init later connects this bar to the player's level progress.
    parts.LevelProgress = &expProgress;
    parts.Exp = &ui.Text(top.GetTransform(), "Exp", "", UiTheme::SMALL, {300.0f, 44.0f}, {310.0f, -44.0f}, LEFT);
    parts.Exp->Alignment = TextAlignment::Left;
    parts.Exp->Color = UiTheme::TEXT_DIM;
    parts.Soft = &SoftCounter(ui, top.GetTransform());
    parts.Hard = &HardCounter(ui, top.GetTransform());

    // The stage and the map the next level is played on.
    GameObject& card = ui.Node(area, "StageCard", {1000.0f, 250.0f}, {0.0f, -195.0f}, TOP, {0.5f, 1.0f});
    // The top bar reaches down to -170 and the card starts at -195, so a taller bar means moving
    // the card too.
    ui.Image(card, UiTheme::PANEL);
    GameObject& mapFrame = ui.Node(card.GetTransform(), "MapFrame", {210.0f, 210.0f}, {125.0f, 0.0f}, LEFT);
    ui.Image(mapFrame, UiTheme::ACCENT);
    // The inset leaves a rim of the accent-coloured frame visible around the picture.
    parts.MapImage = &ui.Image(ui.Fill(mapFrame.GetTransform(), "MapImage", 6.0f), glm::vec4(1.0f));
    GameObject& stageFrame = ui.Node(card.GetTransform(), "StageFrame", {150.0f, 150.0f}, {-95.0f, 0.0f}, RIGHT);
    parts.StageImage = &ui.Image(stageFrame, glm::vec4(1.0f));
    parts.Map = &ui.Text(card.GetTransform(), "Map", "", UiTheme::MEDIUM, {560.0f, 70.0f}, {-20.0f, 40.0f});
    parts.Map->Bold = true;
    parts.Stage = &ui.Text(card.GetTransform(), "Stage", "", UiTheme::MEDIUM, {560.0f, 60.0f}, {-20.0f, -40.0f});
    parts.Stage->Color = UiTheme::GOLD;

    // The three buttons.
    BaseButton& play =
        ui.Button(area, "PlayButton", {560.0f, 170.0f}, {0.0f, 330.0f}, UiTheme::GREEN, "play", UiTheme::TITLE, BOTTOM);
    play.SetClickSound(1);
    BaseButton& inventory = ui.Button(area, "InventoryButton", {420.0f, 130.0f}, {-250.0f, 130.0f}, UiTheme::BLUE,
                                      "inventory", UiTheme::MEDIUM, BOTTOM);
    inventory.SetClickSound(1);
    // Mirrors the inventory button: both are 420 wide and centred 250 from the middle, which
    // leaves 80 units between them.
    BaseButton& map = ui.Button(area, "MapButton", {420.0f, 130.0f}, {250.0f, 130.0f}, UiTheme::PANEL_LIGHT, "map",
                                UiTheme::MEDIUM, BOTTOM);
    map.SetClickSound(1);
    parts.PlayButton = &play;
    parts.InventoryButton = &inventory;
    parts.MapButton = &map;
    BaseButton& settings = ui.Button(area, "SettingsButton", {300.0f, 96.0f}, {340.0f, -505.0f}, UiTheme::PANEL_LIGHT,
                                     "settings_button", UiTheme::SMALL, TOP);
    settings.SetClickSound(1);
    parts.SettingsButton = &settings;

    HUD& hud = root.AddScript<HUD>();
    // These three tags are what the tutorial looks for on the menu. They are listed on the
    // template, and RemapReferences turns the entries to the copied buttons in each clone.
    hud.GamePlayElements.push_back(&Tag(*play.Owner(), GamePlayElement::PlayButton));
    hud.GamePlayElements.push_back(&Tag(*inventory.Owner(), GamePlayElement::Inventory));
    hud.GamePlayElements.push_back(&Tag(*map.Owner(), GamePlayElement::MapButton));
    hud.SetParts(parts);
    // Registered last, when the parts and the element list are complete.
    set.Add(hud);
}

// Builds one slot, with its own image as the coloured rim and the panel, icon, amount and ammo bar
// on top of it.
MainGameItem& WeaponSlot(const UiBuilder& ui, Transform& parent, int index) {
    // Spreads the slots evenly around the middle: with four of them, indexes 0 to 3 give -360,
    // -120, 120 and 360. At a width of 210 this leaves 30 between neighbours.
    const float x = (static_cast<float>(index) - (WEAPON_SLOTS - 1) * 0.5f) * 240.0f;
    GameObject& slot = ui.Node(parent, fmt::format("Slot{}", index + 1), {210.0f, 210.0f}, {x, 150.0f}, BOTTOM);
    MainGameItem::Parts parts;
    parts.Image = &ui.Image(slot, MainGameItem::WHITE, {}, true);
    slot.AddScript<UiButton>();
    BaseButton& button = slot.AddScript<BaseButton>();
    // The button gets the same image that the item keeps in its parts, so both work on the slot's
    // rim.
    button.SetImage(parts.Image);
    parts.Button = &button;
    // Covers all but the edge of the slot's image, so a change of that image's colour shows as a
    // border.
    ui.Image(ui.Fill(slot.GetTransform(), "Back", 8.0f), UiTheme::PANEL);
    GameObject& icon = ui.Node(slot.GetTransform(), "Icon", {140.0f, 140.0f}, {0.0f, 18.0f});
    parts.Icon = &ui.Image(icon, glm::vec4(1.0f));
    // Anchored to the lower right corner and 44 high around 54, so its lower edge is at 32,
    // exactly where the ammo bar below it ends.
    parts.Amount =
        &ui.Text(slot.GetTransform(), "Amount", "", UiTheme::SMALL, {120.0f, 44.0f}, {-72.0f, 54.0f}, {1.0f, 0.0f});
    parts.Amount->Alignment = TextAlignment::Right;
    parts.Amount->Bold = true;
    parts.Slider = &ui.Bar(slot.GetTransform(), "Ammo", {170.0f, 16.0f}, {0.0f, 24.0f}, UiTheme::ACCENT, BOTTOM);
    parts.EquipColor = UiTheme::GOLD;
    MainGameItem& item = slot.AddScript<MainGameItem>();
    item.SetParts(parts);
    return item;
}

// Builds the in-level window with the same counters as the menu, so the currencies keep their
// distance from the right edge of the bar.
void BuildMainGameWindow(TemplateSet& set) {
    GameObject* safe = nullptr;
    GameObject& root = WindowRoot(set, "MainGameWindow", safe);
    const UiBuilder ui(set.GetScene());
    Transform& area = safe->GetTransform();
    MainGameWindow::Parts parts;

    GameObject& top = ui.Node(area, "TopBar", {1040.0f, 130.0f}, {0.0f, -20.0f}, TOP, {0.5f, 1.0f});
    ui.Image(top, UiTheme::BAR);
    BaseButton& pause = ui.Button(top.GetTransform(), "PauseButton", {110.0f, 110.0f}, {70.0f, 0.0f},
                                  UiTheme::PANEL_LIGHT, {}, UiTheme::LARGE, LEFT);
    pause.SetClickSound(1);
    // The button has no caption; two bars form the pause sign. Each is 20 wide and centred 18 from
    // the middle, which leaves a gap of 16.
    for (const float x : {-18.0f, 18.0f}) {
        ui.Image(ui.Node(pause.Owner()->GetTransform(), "PauseBar", {20.0f, 56.0f}, {x, 0.0f}), UiTheme::TEXT);
    }
    parts.PauseButton = &pause;
    parts.LevelInfo = &ui.Text(top.GetTransform(), "LevelInfo", "", UiTheme::MEDIUM, {300.0f, 70.0f}, {-180.0f, 0.0f});
    parts.LevelInfo->Bold = true;
    UiText& soft = SoftCounter(ui, top.GetTransform());
    UiText& hard = HardCounter(ui, top.GetTransform());
    // Sits on the text's own object, so its rect is the place of the counter.
    // GameInterface::AddScreens uses that rect as the target of the flying coins.
    parts.SoftParamUI = &soft.Owner()->AddScript<TextParamUI>();
    parts.SoftParamUI->Setup(&soft);
    parts.HardParamUI = &hard.Owner()->AddScript<TextParamUI>();
    parts.HardParamUI->Setup(&hard);

    // The boss bar below the top bar.
    GameObject& boss = ui.Node(area, "BossHp", {760.0f, 100.0f}, {0.0f, -165.0f}, TOP, {0.5f, 1.0f});
    // The top bar ends at -150 and this one starts at -165, so the two do not touch.
    ui.Image(boss, UiTheme::BAR);
    parts.BossName = &ui.Text(boss.GetTransform(), "BossName", "", UiTheme::SMALL, {700.0f, 44.0f}, {0.0f, 22.0f});
    parts.BossName->Bold = true;
    parts.BossHpProgress = &ui.Bar(boss.GetTransform(), "BossBar", {700.0f, 28.0f}, {0.0f, -22.0f}, UiTheme::RED);
    // The bar starts full, and setting it this way does not call the slider's listeners.
    parts.BossHpProgress->SetValueWithoutNotify(1.0f);
    parts.BossHp = &boss;
    // Switched off only in the template's final state, so every copy starts with the boss bar
    // hidden.
    boss.SetActive(false);

    // The running mask and the info line.
    GameObject& mask = ui.Node(area, "Mask", {130.0f, 130.0f}, {90.0f, -350.0f}, {0.0f, 1.0f});
    // The dark image is created first and lies under the bright one, so it shows wherever the
    // bright one is not filled.
    UiImage& black = ui.Image(ui.Fill(mask.GetTransform(), "BlackMask"), {0.25f, 0.25f, 0.3f, 0.9f});
    UiImage& bright = ui.Image(ui.Fill(mask.GetTransform(), "BrightMask"), glm::vec4(1.0f));
    // Filled from the bottom up: a smaller fill amount uncovers the dark image from the top down.
    bright.Type = ImageType::Filled;
    bright.Method = FillMethod::Vertical;
    bright.Origin = FillOrigin::Bottom;
    MaskUI& maskUI = mask.AddScript<MaskUI>();
    maskUI.Setup(&bright, &black);
    parts.Mask = &maskUI;
    parts.MaskInfo = &ui.Text(area, "MaskInfo", "", UiTheme::LARGE, {960.0f, 80.0f}, {0.0f, -300.0f}, TOP);
    parts.MaskInfo->Color = UiTheme::GOLD;
    parts.MaskInfo->Bold = true;

    // HudItems follows the slots from left to right, so an index in the list is also a place on
    // the screen.
    for (int i = 0; i < WEAPON_SLOTS; ++i) {
        parts.HudItems.push_back(&WeaponSlot(ui, area, i));
    }

    MainGameWindow& window = root.AddScript<MainGameWindow>();
    window.SetParts(parts);
    set.Add(window);
}

} // namespace

// The two builders share no state, so their order does not matter to the widgets they make.
void BuildHudTemplates(TemplateSet& set) {
    BuildHud(set);
    BuildMainGameWindow(set);
}

} // namespace maskfire
