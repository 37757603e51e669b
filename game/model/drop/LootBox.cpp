/*
 * Takes a loot box from the player's approach to its drops. StartMe has to run first, as it finds
 * the models and builds the paused progress. Entering the trigger plays that progress, UpdateMe
 * passes it the frame time, and leaving resets it. Completion calls OpenChest, which starts the
 * animation and, after a delay, leads to DropLoot.
 */
#include "game/model/drop/LootBox.h"

#include "framework/model/Models.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "game/combat/PhysicsLayers.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/drop/DropContainer.h"
#include "game/session/GameModel.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Log.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"

#include <cmath>
#include <vector>

namespace maskfire {
namespace {

bool IsOnPlayerBody(const Collider& other) {
    return other.Owner() && other.Owner()->Layer() == PhysicsLayers::PLAYER_BODY;
}

// The classes an unprepared box may pick from; MedPack, Value and Mask configs are passed over.
bool IsLootClass(ItemClass itemClass) {
    return itemClass == ItemClass::Weapon || itemClass == ItemClass::MeleeWeapon || itemClass == ItemClass::Grenade;
}

} // namespace

// Copies the scene data alone. Progress, models, the opened flag and the pending delay keep their
// defaults, so a copy starts closed and needs its own StartMe.
LootBox::LootBox(const LootBox& other) : BaseBehaviour(other), _parts(other._parts), _loot(other._loot) {}

LootBox::~LootBox() {
    // The delayed call captures this, so it must not outlive the box.
    _lootDelay.Kill();
    if (_parts.Slider) {
        _parts.Slider->Destroy();
    }
}

void LootBox::RemapReferences(const ReferenceRemap& remap) {
    BaseBehaviour::RemapReferences(remap);
    remap(_parts.Animation);
    remap(_parts.Slider);
    remap(_parts.Particles);
    remap(_parts.CaseCollider);
}

void LootBox::StartMe() {
    _gameModel = Models::Get<GameModel>();
    _dropContainer = Models::Get<DropContainer>();
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    const float delay = balance ? balance->LootBoxOpenDelay : 0.0f;
    if (_parts.Slider) {
        _parts.Slider->Destroy();
    }
    _openProgress = std::make_unique<GameProgress>(GameParamType::Timer, delay, false);
    _openProgress->Pause();
    _openProgress->CompletedEvent.Subscribe<&LootBox::OpenChest>(this);
    if (_parts.Slider) {
        // Handed over as a raw pointer: the box keeps ownership, and a second StartMe frees the
        // progress given here before.
        _parts.Slider->SetProgress(_openProgress.get());
    }
    ShowSlider(false);
}

void LootBox::UpdateMe(float deltaTime) {
    if (_openProgress) {
        _openProgress->Change(deltaTime, true);
    }
}

void LootBox::OnTriggerEnter(const Collider& other) {
    if (_opened || !_openProgress || !IsOnPlayerBody(other)) {
        return;
    }
    ShowSlider(true);
    _openProgress->Play();
}

void LootBox::OnTriggerExit(const Collider& other) {
    if (_opened || !_openProgress || !IsOnPlayerBody(other)) {
        return;
    }
    ShowSlider(false);
    // Stepping away loses the time stood so far.
    _openProgress->SetValue(0.0f, true);
    _openProgress->Pause();
}

void LootBox::OpenChest() {
    // From here on the trigger handlers return early, so stepping away during the animation cannot
    // reset the progress.
    _opened = true;
    ShowSlider(false);
    // UpdateMe goes on feeding the progress after this, and without the subscription a later
    // completion cannot open the box again.
    _openProgress->CompletedEvent.Unsubscribe<&LootBox::OpenChest>(this);
    if (_parts.Animation) {
        _parts.Animation->Play(OPEN_CLIP);
    }
    _lootDelay.Kill();
    _lootDelay = TweenService::Instance().DelayedCall(_parts.AnimationDelay, [this] {
        // The call has fired, so the handle is emptied and the destructor has nothing left to
        // kill.
        _lootDelay = {};
        DropLoot();
    });
    _lootDelay.SetTarget(this);
}

// Asks the progression for one pack's money in the current region, starting from the base amount,
// and cuts the fraction: 12.9 gives 12. Without a balance, its SoftPerPack progression or the game
// model the result is 0.
int32_t LootBox::PackValue() const {
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    const Progression* progression = balance ? balance->FindProgression(GameParamType::SoftPerPack) : nullptr;
    if (!progression || !_gameModel) {
        return 0;
    }
    const double value = progression->GetValue(_gameModel->GetCurrentRegion(), _loot.BaseMoneyPerPack, false);
    return static_cast<int32_t>(std::trunc(value));
}

void LootBox::DropLoot() {
    if (_parts.Particles) {
        _parts.Particles->Stop();
    }
    if (_parts.CaseCollider) {
        _parts.CaseCollider->SetEnabled(false);
    }
    const int32_t pack = PackValue();
    // With MoneyPack 3 and a pack value of 12 this makes three drops with a count of 12 each.
    SpawnLoot(ItemClass::Value, ItemType::Soft, _loot.MoneyPack, pack);

    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    int32_t playerLevel = 1;
    if (_gameModel && _gameModel->CurrentData) {
        playerLevel = _gameModel->CurrentData->GetParam(GameParamType::PlayerLevel, true)->Level();
    }
    std::vector<const DropConfig*> candidates;
    if (balance) {
        for (const DropConfig& config : balance->DropConfigs) {
            // At player level 4 a config of level 4 stays and one of level 5 is skipped. This
            // holds for a prepared box too, so one whose item is above the player's level ends in
            // the money branch below.
            if (config.Level > playerLevel) {
                continue;
            }
            const bool fits = _loot.PrepareLoot ? config.ItemClass == _loot.LootClass && config.Type == _loot.LootType
                                                : IsLootClass(config.ItemClass);
            if (fits) {
                // Points into the balance's own list, which must stay unchanged until the pick has
                // been used.
                candidates.push_back(&config);
            }
        }
    }
    const DropConfig* picked = Random::GetRandomItem(candidates);
    if (!picked) {
        // Nothing the player may find yet: the box still pays out, in money.
        Log::Info("Loot box {} finds no loot for player level {}; it drops money instead", Owner()->Name(),
                  playerLevel);
        SpawnLoot(ItemClass::Value, ItemType::Soft, 1, pack);
        return;
    }
    SpawnLoot(picked->ItemClass, picked->Type, 1, 0);
}

// Makes the drops jump from the box's position. packValue becomes the count of each drop and is 0
// for items; a count of zero or less spawns nothing.
void LootBox::SpawnLoot(ItemClass itemClass, ItemType itemType, int32_t count, int32_t packValue) {
    if (!_dropContainer) {
        return;
    }
    const glm::vec3 position = transform()->Position();
    for (int32_t i = 0; i < count; ++i) {
        if (DropModel* drop = _dropContainer->SpawnDrop(itemClass, itemType)) {
            drop->SetCount(packValue);
            drop->Jump(position);
        }
    }
}

void LootBox::ShowSlider(bool show) {
    if (_parts.Slider) {
        EngineExtensionMethods::SetActive(*_parts.Slider->Owner(), show);
    }
}

} // namespace maskfire
