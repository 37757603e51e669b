#pragma once

#include "framework/model/ModelWithView.h"
#include "game/session/MapView.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <string>

namespace maskfire {

class Transform;

// The current level map: a scene template loaded by level number ("Maps/loc-{0}"), copied into
// the scene when a level starts and destroyed when it is cleared.
class MapModel : public ModelWithView<MapView> {
public:
    // The resource path of map `id`.
    static std::string MapPath(int32_t id);

    BaseModel& Init() override { return *this; }
    // Bakes map `id`'s navigation mesh, then copies the map into the scene (no parent, active),
    // binds it and initialises it under the game's root. Logs "Null prefab" when there is no such map.
    void InitView(int32_t id);
    void Update(float deltaTime) override;
    // Destroys the map's scene object at the end of the frame; from then on there is no view.
    void Destroy();
    void OnLoad() {}

    // A view whose scene object still lives, or none.
    MapView* LiveView() const;
    int32_t LoadedId() const { return _loadedId; }

private:
    void BakeNavigation(int32_t id, const NavMeshSource& source);

    Ref<MapView> _liveView; // empty once the map's object is destroyed
    int32_t _loadedId = 0;
};

} // namespace maskfire
