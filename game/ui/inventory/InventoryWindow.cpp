/*
 * Runs the inventory window: it fills the loadout slots from the chosen weapons and lists the
 * remaining owned items page by page with pooled entries. The slots are the window's record of
 * what is equipped, and RedrawList leaves out whatever ShownInSlot finds there, so slots have to
 * be updated before the list is redrawn. Init connects the buttons and the menu's Closed event,
 * Open fills everything afresh from the first page, and Close gives the entries back to the pool.
 * AddWeapon and RemoveWeapon change only what is displayed, not the game's data.
 */
#include "game/ui/inventory/InventoryWindow.h"

#include "game/ui/hud/PlayerHeader.h"

#include "framework/localization/Localization.h"
#include "framework/model/Models.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Pool.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/GamePlayElementUI.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/inventory/InventoryItem.h"
#include "game/ui/inventory/InventoryItemActions.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <algorithm>

namespace maskfire {
namespace {

// Stands in for a missing model's list. It lives as long as the program, so the references bound
// to it in Open and RedrawList stay valid.
const ItemList NO_ITEMS;

} // namespace

InventoryWindow::~InventoryWindow() {
    if (_parts.ExpSlider) {
        _parts.ExpSlider->Destroy();
    }
    // The subscribed callback captures this window, so it must be removed before the window is
    // gone. The menu may have been removed first, which is why the reference is checked.
    if (HUD* hud = _hud.Get()) {
        hud->Closed.Unsubscribe(this);
    }
}

// The copy constructor takes _parts as it is, so a clone starts with pointers to the source's
// objects. Each pointer added to Parts needs a line here, or the clone would go on driving the
// original's widgets.
void InventoryWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.ItemsContainer);
    remap(_parts.ItemActions);
    for (InventoryItem*& slot : _parts.Weapons) {
        remap(slot);
    }
    remap(_parts.Level);
    remap(_parts.Exp);
    remap(_parts.Soft);
    remap(_parts.Hard);
    remap(_parts.ExpSlider);
    remap(_parts.PreviousPage);
    remap(_parts.NextPage);
    remap(_parts.PageText);
    remap(_parts.NothingListed);
}

void InventoryWindow::Init() {
    _game = Models::Get<GameModel>();
    _itemModel = Models::Get<ItemsModel>();
    Pool::Spawn<InventoryItem>(POOLED_ENTRIES);
    if (_parts.ExpSlider && _game && _game->CurrentData) {
        if (Progress* experience = _game->CurrentData->GetProgress(GameParamType::PlayerLevel).get()) {
            _parts.ExpSlider->SetProgress(experience);
        }
    }
    if (_parts.PreviousPage) {
        // _page is read at the press, not when the callback is set. The result may lie outside the
        // pages; RedrawList clamps it.
        _parts.PreviousPage->SetCallback([this] { ShowPage(_page - 1); });
    }
    if (_parts.NextPage) {
        _parts.NextPage->SetCallback([this] { ShowPage(_page + 1); });
    }
    // The inventory belongs to the menu: it goes when the menu goes (play pressed).
    HUD* hud = GameUI::Get<HUD>();
    _hud = hud;
    if (hud) {
        hud->Closed.Subscribe(this, [this] { Close(); });
    }
    BaseWindow::Init();
    // The action panel lives inside the window, so it is set up after the window's buttons.
    if (_parts.ItemActions) {
        _parts.ItemActions->Init();
        _parts.ItemActions->Hide();
        if (hud && _parts.ItemActions->GetParts().ActionButton) {
            if (auto* tag = _parts.ItemActions->GetParts().ActionButton->Owner()->GetScript<GamePlayElementUI>()) {
                hud->AddGameplayElement(tag);
            }
        }
    }
}

BaseUI& InventoryWindow::Open() {
    RedrawHeader();
    const ItemList& chosen = _game ? _game->ChosenWeapons() : NO_ITEMS;
    for (size_t i = 0; i < _parts.Weapons.size(); ++i) {
        if (InventoryItem* slot = _parts.Weapons[i]) {
            // Slots beyond the end of the chosen list are passed null, so a weapon from an earlier
            // opening does not stay in them.
            slot->Show(i < chosen.size() ? chosen[i] : nullptr, false);
        }
    }
    if (_parts.ItemActions) {
        _parts.ItemActions->Hide();
    }
    // Comes after the slots are filled, because the list is made of what they do not hold.
    _page = 0;
    RedrawList();
    return BaseWindow::Open();
}

void InventoryWindow::Close() {
    // The menu's Closed event calls this even when the player has already closed the window; the
    // second call ends here.
    if (State() == GUIState::Closed) {
        return;
    }
    ReturnEntries();
    if (_parts.ItemActions) {
        _parts.ItemActions->Hide();
    }
    BaseWindow::Close();
}

void InventoryWindow::RedrawHeader() {
    if (!_game || !_game->CurrentData) {
        return;
    }
    GameData& data = *_game->CurrentData;
    ShowPlayerHeader(data, {_parts.Level, _parts.Exp, _parts.Soft, _parts.Hard});
}

void InventoryWindow::AddWeapon(const std::shared_ptr<ItemData>& item) {
    for (InventoryItem* slot : _parts.Weapons) {
        if (slot && !slot->Item()) {
            slot->Show(item, false);
            // The item now sits in a slot, so the redraw drops it from the list and the later
            // entries move up.
            RedrawList();
            return;
        }
    }
}

void InventoryWindow::RemoveWeapon(const std::shared_ptr<ItemData>& item) {
    for (InventoryItem* slot : _parts.Weapons) {
        if (slot && item && slot->Item() == item) {
            slot->ShowEmpty();
            RedrawList();
            return;
        }
    }
}

// Counts the filled slots and remembers the latest one. The count is compared first, so holder is
// set by the time it is read; with no weapons held the answer is false.
bool InventoryWindow::IsLast(const ItemData& itemData) const {
    const InventoryItem* holder = nullptr;
    int held = 0;
    for (const InventoryItem* slot : _parts.Weapons) {
        if (slot && slot->Item()) {
            ++held;
            holder = slot;
        }
    }
    return held == 1 && holder->Item().get() == &itemData;
}

bool InventoryWindow::HasPlace() const {
    return std::any_of(_parts.Weapons.begin(), _parts.Weapons.end(),
                       [](const InventoryItem* slot) { return slot && !slot->Item(); });
}

void InventoryWindow::ShowItemActions(InventoryItem& item) {
    InventoryItemActions* actions = _parts.ItemActions;
    if (!actions || !item.Item()) {
        return;
    }
    // Shown first: a hidden panel has no layout to place the card in.
    actions->Show(item.Item());
    if (const RectTransform* rect = item.Owner()->GetScript<RectTransform>()) {
        // Averaging the rectangle's corners gives its centre whatever the pivot is, which matters
        // as list entries pivot at their top left corner. SetPosition takes a screen point and
        // MoveBy canvas units, so the drop cannot simply be added to the point.
        const RectGeometry geometry = rect->Geometry();
        const Rect2D local = geometry.LocalRect();
        actions->SetPosition(geometry.ToScreenPoint((local.Min + local.Max) * 0.5f));
        actions->MoveBy({0.0f, -ACTIONS_DROP});
    }
}

bool InventoryWindow::ShownInSlot(const ItemData& item) const {
    // Compares addresses, so two separate items with equal contents count as different and one can
    // be listed while the other is in a slot.
    return std::any_of(_parts.Weapons.begin(), _parts.Weapons.end(),
                       [&item](const InventoryItem* slot) { return slot && slot->Item().get() == &item; });
}

void InventoryWindow::ShowPage(int page) {
    _page = page;
    RedrawList();
}

void InventoryWindow::ReturnEntries() {
    // Given back last-first: the pool hands out its newest entry first, so the next redraw takes
    // the same entries in the same order and the tutorial's tagged entry stays the first one.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Pool::PushToPool<InventoryItem>(*it);
    }
    _items.clear();
}

void InventoryWindow::RedrawList() {
    ReturnEntries();
    const ItemList& owned = _itemModel ? _itemModel->Items() : NO_ITEMS;
    // At least 1, so a grid with zero columns or rows does not lead to a division by zero below.
    const int pageSize = std::max(1, _parts.Columns * _parts.Rows);
    int listed = 0;
    for (const std::shared_ptr<ItemData>& item : owned) {
        if (item && !ShownInSlot(*item)) {
            ++listed;
        }
    }
    // Rounds up: 25 listed items on pages of 12 give (25 + 11) / 12 = 3 pages. An empty list still
    // counts as one page, so the clamp below has a valid range.
    _pageCount = std::max(1, (listed + pageSize - 1) / pageSize);
    // Equipping an item can remove the page on screen. With 25 items the third page holds one;
    // when it goes into a slot two pages are left and _page drops from 2 to 1.
    _page = std::clamp(_page, 0, _pageCount - 1);
    const int first = _page * pageSize;
    int index = 0;
    for (const std::shared_ptr<ItemData>& item : owned) {
        if (!item || ShownInSlot(*item)) {
            continue;
        }
        // Counts only the items that pass the filter, so equipped ones leave no holes in the grid.
        const int at = index++;
        if (at < first || at >= first + pageSize || !_parts.ItemsContainer) {
            continue;
        }
        InventoryItem* entry = Pool::Pop<InventoryItem>(_parts.ItemsContainer, true);
        if (!entry) {
            // Without a pooled entry the rest of the page stays undrawn, but the hint and arrows
            // below are still updated from the full count.
            break;
        }
        const int cell = at - first;
        if (RectTransform* rect = entry->Owner()->GetScript<RectTransform>()) {
            const auto column = static_cast<float>(cell % std::max(1, _parts.Columns));
            const auto row = static_cast<float>(cell / std::max(1, _parts.Columns));
            // Cells fill row by row, and rows go down, hence the minus. On page 1 of a 4 by 3 grid
            // first is 12, so the item with at = 16 gets cell 4: column 0, row 1, position (0,
            // -270).
            rect->SetAnchoredPosition({column * _parts.Cell.x, -row * _parts.Cell.y});
        }
        entry->Show(item, false);
        _items.push_back(entry);
        RegisterForTutorial(*entry);
    }
    if (_parts.NothingListed) {
        EngineExtensionMethods::SetActive(*_parts.NothingListed->Owner(), listed == 0);
    }
    const bool paged = _pageCount > 1;
    for (BaseButton* arrow : {_parts.PreviousPage, _parts.NextPage}) {
        if (arrow) {
            EngineExtensionMethods::SetActive(*arrow->Owner(), paged);
        }
    }
    if (_parts.PreviousPage) {
        _parts.PreviousPage->SetInteractable(_page > 0);
    }
    if (_parts.NextPage) {
        _parts.NextPage->SetInteractable(_page + 1 < _pageCount);
    }
    if (_parts.PageText) {
        EngineExtensionMethods::SetActive(*_parts.PageText->Owner(), paged);
        _parts.PageText->SetValue(fmt::format("{}/{}", _page + 1, _pageCount));
    }
}

void InventoryWindow::RegisterForTutorial(InventoryItem& entry) {
    GamePlayElementUI* tag = entry.Owner()->GetScript<GamePlayElementUI>();
    HUD* hud = _hud.Get();
    if (!hud || !tag) {
        return;
    }
    // Pooled entries come back on every redraw: each is registered once, not once per redraw.
    const auto& known = hud->GamePlayElements;
    if (std::find(known.begin(), known.end(), tag) == known.end()) {
        hud->AddGameplayElement(tag);
    }
}

} // namespace maskfire
