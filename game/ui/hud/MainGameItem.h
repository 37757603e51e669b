#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUIBehaviour.h"
#include "platform/tween/Tween.h"

#include <glm/vec4.hpp>

#include <memory>

namespace maskfire {

class BaseButton;
class GameModel;
class ItemData;
class MainGameWindow;
class UiImage;
class UiSlider;
class UiText;

// One weapon slot of the in-level window: icon, ammunition count and bar, reload progress, and a
// tap that takes the weapon in hand.
class MainGameItem : public BaseUIBehaviour {
public:
    static constexpr glm::vec4 WHITE{1.0f};

    // Scene data.
    struct Parts {
        UiImage* Icon = nullptr;
        UiText* Amount = nullptr;
        UiSlider* Slider = nullptr;
        BaseButton* Button = nullptr;
        UiImage* Image = nullptr; // the slot's background
        glm::vec4 EquipColor{1.0f, 0.8f, 0.25f, 1.0f};
    };

    MainGameItem() = default;
    MainGameItem(const MainGameItem& other) : BaseUIBehaviour(other), _parts(other._parts) {}
    ~MainGameItem() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    // Raised with the item when the slot's tap equipped it.
    Event<ItemData*> OnEquipItem;

    ItemData* GetItemData() const { return _itemData.get(); }

    void Init();
    // The item of the slot, or none for an empty slot.
    void Show(std::shared_ptr<ItemData> item);
    void Redraw();
    // Runs the reload bar (true) or stops it and shows the ammunition again (false).
    void SetReload(bool value);
    void SetColor(bool equiped);
    void OnPressedButton();

private:
    void Unsubscribe();

    Parts _parts;
    GameModel* _game = nullptr;
    MainGameWindow* _mainGame = nullptr;
    std::shared_ptr<ItemData> _itemData;
    TweenHandle _reloadTween;
    bool _ammoSubscribed = false;
};

} // namespace maskfire
