#pragma once

#include "framework/ui/BaseWindow.h"
#include "platform/scene/Object.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace maskfire {

class BaseButton;
class GameModel;
class HUD;
class InventoryItem;
class InventoryItemActions;
class ItemData;
class ItemsModel;
class SliderProgressUI;
class Transform;
class UiText;

// The menu's inventory: the loadout slots on top, every other owned item below, and the player's
// level, experience and currencies. It leaves the menu's bottom buttons free, so it stays out of
// the window stack and the menu keeps its input.
class InventoryWindow : public BaseWindow {
public:
    static constexpr int POOLED_ENTRIES = 25;
    // The action panel's card sits this far below the tapped entry.
    static constexpr float ACTIONS_DROP = 50.0f;

    // Scene data.
    struct Parts {
        Transform* ItemsContainer = nullptr;
        InventoryItemActions* ItemActions = nullptr;
        std::vector<InventoryItem*> Weapons; // the loadout slots, in display order
        UiText* Level = nullptr;
        UiText* Exp = nullptr;
        UiText* Soft = nullptr;
        UiText* Hard = nullptr;
        SliderProgressUI* ExpSlider = nullptr;
        // The list is laid out in pages of a grid; the arrows show only when there is more than
        // one page.
        BaseButton* PreviousPage = nullptr;
        BaseButton* NextPage = nullptr;
        UiText* PageText = nullptr;
        UiText* NothingListed = nullptr; // the hint while every owned item is in the loadout
        int Columns = 4;
        int Rows = 3;
        glm::vec2 Cell{240.0f, 270.0f};
    };

    InventoryWindow() = default;
    InventoryWindow(const InventoryWindow& other) : BaseWindow(other), _parts(other._parts) {}
    ~InventoryWindow() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init() override;
    using BaseWindow::Open;
    BaseUI& Open() override;
    void Close() override;

    // The first free slot shows the item; with no free slot nothing happens.
    void AddWeapon(const std::shared_ptr<ItemData>& item);
    // The slot that shows the item becomes empty.
    void RemoveWeapon(const std::shared_ptr<ItemData>& item);
    // Exactly one slot holds an item, and it is this one.
    bool IsLast(const ItemData& itemData) const;
    bool HasPlace() const;
    void ShowItemActions(InventoryItem& item);

    // The listed entries of the page on screen, in order.
    const std::vector<InventoryItem*>& Items() const { return _items; }
    int Page() const { return _page; }
    int PageCount() const { return _pageCount; }
    void ShowPage(int page);

private:
    bool ShownInSlot(const ItemData& item) const;
    void RedrawList();
    void ReturnEntries();
    void RedrawHeader();
    void RegisterForTutorial(InventoryItem& entry);

    Parts _parts;
    std::vector<InventoryItem*> _items;
    GameModel* _game = nullptr;
    ItemsModel* _itemModel = nullptr;
    Ref<HUD> _hud; // the scene may remove the menu first
    int _page = 0;
    int _pageCount = 1;
};

} // namespace maskfire
