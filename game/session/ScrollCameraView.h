#pragma once

#include "framework/model/BaseView.h"
#include "platform/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

class InputScroll;
class Scene;
class Transform;
class VirtualCamera;

// Turns the menu camera around the store player while the player drags over the menu's drag
// area: half a degree about the camera parent's own up axis per pixel across.
class ScrollCameraView : public BaseView {
public:
    static constexpr float DEGREES_PER_PIXEL = 0.5f;
    // The menu camera in front of the store player and above it, looking down at its chest.
    static constexpr glm::vec3 MENU_OFFSET{0.0f, 6.0f, 6.0f};
    static constexpr float MENU_FOV = 45.0f;

    // Builds the menu camera below `storePlayer`: a pivot at its feet carrying the view, and the
    // menu rig below the pivot, its offset turned with the pivot, looking at `lookHeight` above
    // the feet. The rig rests until the game camera shows the menu.
    static ScrollCameraView& BuildPivot(Scene& scene, Transform& storePlayer, float lookHeight);

    ScrollCameraView() = default;
    ScrollCameraView(Transform* cameraParent, Transform* camera, Transform* player);
    ScrollCameraView(const ScrollCameraView& other);
    ~ScrollCameraView() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Listens to the window manager's drag area (a second start listens once still) and hands
    // the menu rig to the game camera.
    void StartMe() override;
    void OnDrag(glm::vec2 delta);

    bool IsActive() const { return _isActive; }
    bool IsInteractable = true;
    Transform* CameraParent() const { return _cameraParent; }
    // The rig on `_camera`, if it has one.
    VirtualCamera* MenuRig() const;

protected:
    void OnDestroy() override;

private:
    void StopListening();

    Transform* _cameraParent = nullptr;
    Transform* _camera = nullptr;
    Transform* _player = nullptr;
    Ref<InputScroll> _scroll;
    bool _isActive = false;
};

} // namespace maskfire
