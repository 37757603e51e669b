#include "game/session/MapView.h"

#include "game/combat/view/CompleteLevelCollider.h"
#include "game/combat/view/Door.h"
#include "game/combat/view/UnitView.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/DropView.h"
#include "game/model/drop/LootBox.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace maskfire {

void MapView::RemapReferences(const ReferenceRemap& remap) {
    remap(_playerSpawnPoint);
    remap(_storePlayerSpawnPoint);
    // What the map holds is found again by Init on each copy.
    _lootBoxes.clear();
    _dropViews.clear();
    _door = nullptr;
    _completeLevelCollider = nullptr;
    _boss = nullptr;
}

void MapView::Init(Transform* parent) {
    GameObject& map = *Owner();

    // Inactive boxes are left out: they never start nor update.
    _lootBoxes.clear();
    map.GetScriptsInChildren(_lootBoxes);
    for (LootBox* box : _lootBoxes) {
        box->StartMe();
    }
    std::vector<UnitView*> units;
    map.GetScriptsInChildren(units);
    const auto boss = std::find_if(units.begin(), units.end(), [](const UnitView* unit) { return unit->Boss; });
    _boss = boss != units.end() ? *boss : nullptr;
    _dropViews.clear();
    map.GetScriptsInChildren(_dropViews);
    _door = map.GetScriptInChildren<Door>();
    _completeLevelCollider = map.GetScriptInChildren<CompleteLevelCollider>();
    if (_completeLevelCollider) {
        _completeLevelCollider->StartMe();
    } else {
        Log::Error("Can`t find CompleteLevelCollider");
    }
    if (_door) {
        _door->StartMe();
    }

    transform()->SetParent(parent, true);
    BaseView::Init();
}

void MapView::UpdateMe(float deltaTime) {
    for (LootBox* box : _lootBoxes) {
        box->UpdateMe(deltaTime);
    }
}

void MapView::Delete() {
    if (GameObject* owner = Owner()) {
        // Out of play at once, not at the frame end: the next map is built in this frame, and
        // agents of this one would still be placed on its mesh.
        owner->SetActive(false);
        owner->GetScene().Destroy(owner);
    }
}

glm::vec3 MapView::PlayerPosition() const {
    return _playerSpawnPoint ? _playerSpawnPoint->Position() : glm::vec3(0.0f);
}

glm::vec3 MapView::StorePlayerPosition() const {
    return _storePlayerSpawnPoint ? _storePlayerSpawnPoint->Position() : glm::vec3(0.0f);
}

void MapView::SetSpawnPoints(Transform* player, Transform* storePlayer) {
    _playerSpawnPoint = player;
    _storePlayerSpawnPoint = storePlayer;
}

NavMeshSource MapView::NavigationAt(glm::vec3 position) const {
    NavMeshSource placed = _navigation;
    placed.BoundsMin += position;
    placed.BoundsMax += position;
    for (NavMeshBox& box : placed.Obstacles) {
        box.Center += position;
    }
    return placed;
}

} // namespace maskfire
