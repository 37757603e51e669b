#pragma once

#include "framework/model/BaseBehaviour.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"
#include "game/model/numbers/GameProgress.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>

namespace maskfire {

class AnimationPlayer;
class Collider;
class DropContainer;
class GameModel;
class ParticleSystem;
class SliderProgressUI;

// A box on the map that opens while the player stands beside it for the open delay, then drops
// its money packs and one item chosen by the drop weights. Its owner (the map) calls StartMe
// once and UpdateMe every frame.
class LootBox : public BaseBehaviour, public ITriggerListener {
public:
    static constexpr std::string_view OPEN_CLIP = "Open";

    LootBox() = default;
    LootBox(const LootBox& other);
    ~LootBox() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data.
    struct Parts {
        AnimationPlayer* Animation = nullptr;
        float AnimationDelay = 0.0f;
        SliderProgressUI* Slider = nullptr;
        ParticleSystem* Particles = nullptr;
        Collider* CaseCollider = nullptr;
    };
    struct Loot {
        int32_t MoneyPack = 0;
        int32_t BaseMoneyPerPack = 0;
        bool PrepareLoot = false; // drop exactly this class and type
        ItemClass LootClass = ItemClass::None;
        ItemType LootType = ItemType::Gun;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    void SetLoot(const Loot& loot) { _loot = loot; }
    const Parts& GetParts() const { return _parts; }
    const Loot& GetLoot() const { return _loot; }

    void StartMe() override;
    void UpdateMe(float deltaTime) override;
    void OnTriggerEnter(const Collider& other) override;
    void OnTriggerExit(const Collider& other) override;

    bool Opened() const { return _opened; }
    GameProgress* OpenProgress() const { return _openProgress.get(); }

private:
    void OpenChest();
    void DropLoot();
    void SpawnLoot(ItemClass itemClass, ItemType itemType, int32_t count, int32_t packValue);
    int32_t PackValue() const;
    void ShowSlider(bool show);

    Parts _parts;
    Loot _loot;
    std::unique_ptr<GameProgress> _openProgress;
    GameModel* _gameModel = nullptr;
    DropContainer* _dropContainer = nullptr;
    bool _opened = false;
    TweenHandle _lootDelay;
};

} // namespace maskfire
