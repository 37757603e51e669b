#include "game/session/MapModel.h"

#include "game/session/MainGame.h"
#include "game/session/MapBuilder.h"
#include "game/session/MapLoader.h"
#include "game/session/MapView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavigationWorld.h"

#include <fmt/format.h>

namespace maskfire {

std::string MapModel::MapPath(int32_t id) {
    return fmt::format("Maps/loc-{}", id);
}

void MapModel::InitView(int32_t id) {
    const std::string path = MapPath(id);
    std::shared_ptr<MapAsset> asset = Resources::Load<MapAsset>(path);
    if (asset && !asset->Template) {
        // Built into a scene that has gone (a new engine): build it again.
        Resources::Unload(path);
        asset = Resources::Load<MapAsset>(path);
    }
    const MapView* source = asset ? asset->Template.Get() : nullptr;
    if (!source || !Engine::Exists()) {
        Log::Error("Null prefab");
        return;
    }
    // The mesh comes first: the copy's enemies take their places on the mesh as they appear, and
    // on the last map's mesh they would land wherever its floor was nearest.
    // The copy has no parent, so it stands where the template stands in its holder.
    BakeNavigation(id, source->NavigationAt(source->Owner()->GetTransform().LocalPosition()));
    GameObject* copy = Engine::Current().GetScene().Instantiate(*source->Owner(), nullptr, false, true);
    MapView* view = copy ? copy->GetScript<MapView>() : nullptr;
    if (!view) {
        Log::Error("Null prefab");
        return;
    }
    _loadedId = id;
    _liveView = Ref<MapView>(view);
    SetView(view);
    view->Init(MainGame::Root);
}

void MapModel::Update(float deltaTime) {
    MapView* view = LiveView();
    if (!view) {
        return;
    }
    view->UpdateMe(deltaTime);
    BaseModel::Update(deltaTime);
}

void MapModel::Destroy() {
    if (LiveView()) {
        DestroyView(true);
    }
    SetView(nullptr);
    _liveView.Reset();
}

MapView* MapModel::LiveView() const {
    MapView* view = _liveView.Get();
    if (!view || !view->Owner() || view->Owner()->IsDestroyed()) {
        return nullptr;
    }
    return view;
}

void MapModel::BakeNavigation(int32_t id, const NavMeshSource& source) {
    NavigationWorld* navigation = NavigationWorld::Find();
    if (!navigation) {
        return; // a world without agents needs no mesh
    }
    if (!navigation->Bake(source, MapBuilder::NavigationSettings())) {
        Log::Error("Map {}: {}", id, navigation->LastError());
    }
}

} // namespace maskfire
