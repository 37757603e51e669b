#pragma once

#include "framework/ui/BaseUIBehaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace maskfire {

class BaseButton;
class GameModel;
class GameObject;
class InventoryItem;
class InventoryWindow;
class ItemData;

// The small panel over a tapped inventory entry: a read-only copy of the item and the one action,
// "Take on" or "Take off". A tap on the frame around it or on the copy hides it.
class InventoryItemActions : public BaseUIBehaviour {
public:
    static constexpr const char* TAKE_ON = "Take on";
    static constexpr const char* TAKE_OFF = "Take off";

    // Scene data.
    struct Parts {
        InventoryItem* ReadOnlyItem = nullptr; // the read-only copy
        GameObject* Container = nullptr;       // the card placed at the entry
        BaseButton* InfoButton = nullptr;
        BaseButton* ActionButton = nullptr;
        BaseButton* FrameButton = nullptr; // the screen around the card
        BaseButton* ItemButton = nullptr;  // over the copy
        GameObject* CardBack = nullptr;    // the card's whole extent, kept inside the panel
        // The action's look when allowed and when greyed out.
        glm::vec4 ActionColor{0.24f, 0.74f, 0.38f, 1.0f};
        glm::vec4 ActionTextColor{1.0f};
        glm::vec4 GreyedColor{0.34f, 0.36f, 0.42f, 1.0f};
        glm::vec4 GreyedTextColor{0.7f, 0.72f, 0.78f, 1.0f};
    };

    InventoryItemActions() = default;
    InventoryItemActions(const InventoryItemActions& other) : BaseUIBehaviour(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init();
    // Shows the panel for the item: its copy and the action that fits it, greyed out when the
    // rules forbid it (the last weapon, a full loadout).
    void Show(const std::shared_ptr<ItemData>& item);
    void Hide();
    bool IsShown() const;
    // Centres the card's copy on a screen point; the card stays inside the panel.
    void SetPosition(glm::vec2 screenPoint);
    // Moves the card by canvas units, staying inside the panel.
    void MoveBy(glm::vec2 offset);
    // Takes the item off or on, then hides the panel.
    void OnPressedAction();

    const std::shared_ptr<ItemData>& Item() const { return _item; }

private:
    void KeepInside();

    Parts _parts;
    std::shared_ptr<ItemData> _item;
    GameModel* _game = nullptr;
    InventoryWindow* _inventory = nullptr;
};

} // namespace maskfire
