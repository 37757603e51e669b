#pragma once

#include "framework/model/ViewWithModel.h"
#include "platform/navigation/NavMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

class CompleteLevelCollider;
class Door;
class DropView;
class LootBox;
class MapModel;
class UnitView;

// The scene side of a level map, on the top object of a map template: the spawn points, and
// the loot boxes, placed drops, door, exit and boss found below it when the map starts. It also
// carries what the map's navigation mesh is baked from.
class MapView : public ViewWithModel<MapModel> {
public:
    MapView() = default;
    MapView(const MapView& other) = default;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Finds and starts what the map holds, then moves the map below `parent` keeping its place.
    void Init(Transform* parent);
    using BaseView::Init;
    void UpdateMe(float deltaTime) override;
    // Destroys the map's scene object.
    void Delete() override;

    const std::vector<DropView*>& DropViews() const { return _dropViews; }
    const std::vector<LootBox*>& LootBoxes() const { return _lootBoxes; }
    Door* GetDoor() const { return _door; }
    CompleteLevelCollider* GetCompleteLevelCollider() const { return _completeLevelCollider; }
    UnitView* Boss() const { return _boss; }
    glm::vec3 PlayerPosition() const;
    glm::vec3 StorePlayerPosition() const;

    // Set by the map builder.
    void SetSpawnPoints(Transform* player, Transform* storePlayer);
    void SetNavigation(NavMeshSource source) { _navigation = std::move(source); }
    const NavMeshSource& Navigation() const { return _navigation; }
    // The navigation source of a copy of this map standing at `position`.
    NavMeshSource NavigationAt(glm::vec3 position) const;
    void SetMapName(std::string name) { _mapName = std::move(name); }
    const std::string& MapName() const { return _mapName; }
    // Coins in each money pack placed on the map.
    void SetMoneyPerPack(int32_t coins) { _moneyPerPack = coins; }
    int32_t MoneyPerPack() const { return _moneyPerPack; }

private:
    Transform* _playerSpawnPoint = nullptr;
    Transform* _storePlayerSpawnPoint = nullptr;
    std::vector<LootBox*> _lootBoxes;
    std::vector<DropView*> _dropViews;
    Door* _door = nullptr;
    CompleteLevelCollider* _completeLevelCollider = nullptr;
    UnitView* _boss = nullptr;
    NavMeshSource _navigation;
    std::string _mapName;
    int32_t _moneyPerPack = 0;
};

} // namespace maskfire

// The pair's other half: each of the two class templates needs the other class whole.
#include "game/session/MapModel.h" // IWYU pragma: export
