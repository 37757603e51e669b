/*
 * Fills the pool at level start, then creates, updates and removes the drops of the level. A
 * spawned drop gets its view first and is started after that. Removal moves the model from All to
 * _removed, which holds it until the next update, so a drop can remove itself in the middle of its
 * own Update.
 */
#include "game/model/drop/DropContainer.h"

#include "framework/tools/Pool.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/MainGame.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace maskfire {
namespace {

void PreFill(ItemClass itemClass, ItemType itemType, int count) {
    Pool::Spawn<DropView>(count, [itemClass, itemType](const DropView& view) {
        return view.Class() == itemClass && view.ItemType() == itemType;
    });
}

} // namespace

BaseModel& DropContainer::Start() {
    if (TemplateRegistry::HasTemplate<DropView>()) {
        PreFill(ItemClass::Value, ItemType::Soft, POOLED_MONEY_PACKS);
        PreFill(ItemClass::MedPack, ItemType::SmallHealth, POOLED_MEDPACKS);
        if (const GameBalance* balance = SingletonAsset<GameBalance>::Instance()) {
            for (const DropConfig& config : balance->DropConfigs) {
                // Money and medpacks are already filled above in larger numbers, so only weapon
                // classes are taken from the configurations.
                const bool loot = config.ItemClass == ItemClass::Weapon || config.ItemClass == ItemClass::MeleeWeapon ||
                                  config.ItemClass == ItemClass::Grenade;
                if (loot) {
                    PreFill(config.ItemClass, config.Type, POOLED_LOOT);
                }
            }
        }
    }
    _removed.reserve(16);
    return ModelsContainer<DropModel>::Start();
}

void DropContainer::Update(float deltaTime) {
    // Done before the pause check, so removed models are released during a pause too.
    _removed.clear();
    if (Paused) {
        return;
    }
    // Goes by index because a drop that arrives erases itself from All inside this call, which
    // would invalidate iterators.
    for (size_t i = 0; i < All.size(); ++i) {
        All[i]->Update(deltaTime);
    }
}

DropModel* DropContainer::SpawnDrop(ItemClass itemClass, ItemType itemType) {
    DropModel& model = Create(true);
    model.SpawnView(MainGame::DropContainer, true, [itemClass, itemType](const DropView& view) {
        return view.Class() == itemClass && view.ItemType() == itemType;
    });
    // The new model is the last entry of All, so that is the one taken out again.
    if (!model.View()) {
        Log::Error("There is no drop of class {} and type {}", EnumTools::Name(itemClass), EnumTools::Name(itemType));
        _removed.push_back(All.back());
        All.pop_back();
        return nullptr;
    }
    // Start reads the class of the view to find the drop configuration, so it has to follow
    // SpawnView.
    model.Start();
    return &model;
}

void DropContainer::Destroy(DropModel& dropModel) {
    dropModel.Destroy();
    // A drop that is not in the list, such as one placed on the map, is only stopped and stripped
    // of its view.
    const auto found = std::find_if(All.begin(), All.end(), [&dropModel](const std::shared_ptr<DropModel>& model) {
        return model.get() == &dropModel;
    });
    if (found != All.end()) {
        // Stored before the erase, which could otherwise release the last reference while the
        // caller is still running inside the model.
        _removed.push_back(*found);
        All.erase(found);
    }
}

void DropContainer::KillTweenAll() {
    for (const auto& model : All) {
        model->Stop();
    }
}

void DropContainer::DestroyAll() {
    for (const auto& model : All) {
        model->Destroy();
    }
    _removed.insert(_removed.end(), All.begin(), All.end());
    All.clear();
}

void DropContainer::CollectAll() {
    // Collect only marks the drop; the flight and the removal happen in Update, so the list does
    // not change during this loop.
    for (const auto& model : All) {
        model->Collect();
    }
}

} // namespace maskfire
