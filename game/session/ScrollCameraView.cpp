/*
 * Builds a pivot with a camera rig below it and turns that pivot as drag events arrive. StartMe
 * subscribes to the drag area and passes the rig to the game camera; from then on OnDrag only
 * rotates the pivot, and the rig follows because its offset is measured in the pivot's space. The
 * subscription holds a bare pointer to the view, so every way out goes through StopListening.
 */
#include "game/session/ScrollCameraView.h"

#include "framework/ui/GameUI.h"
#include "game/session/GameCamera.h"
#include "game/ui/widgets/InputScroll.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace maskfire {

ScrollCameraView::ScrollCameraView(Transform* cameraParent, Transform* camera, Transform* player)
    : _cameraParent(cameraParent), _camera(camera), _player(player) {}

// A copy is a fresh view: it listens once it is started itself.
ScrollCameraView::ScrollCameraView(const ScrollCameraView& other)
    : BaseView(other),
      IsInteractable(other.IsInteractable),
      _cameraParent(other._cameraParent),
      _camera(other._camera),
      _player(other._player) {}

ScrollCameraView::~ScrollCameraView() {
    StopListening();
}

void ScrollCameraView::RemapReferences(const ReferenceRemap& remap) {
    remap(_cameraParent);
    remap(_camera);
    remap(_player);
}

ScrollCameraView& ScrollCameraView::BuildPivot(Scene& scene, Transform& storePlayer, float lookHeight) {
    GameObject& pivot = scene.CreateObject("MenuCameraPivot", &storePlayer);
    GameObject& look = scene.CreateObject("MenuCameraLook", &pivot.GetTransform());
    // The look point stands straight above the pivot, so turning the pivot circles the camera
    // around it without shifting the point itself.
    look.GetTransform().SetLocalPosition({0.0f, lookHeight, 0.0f});
    GameObject& camera = scene.CreateObject("MenuCamera", &pivot.GetTransform());
    camera.GetTransform().SetLocalPosition(MENU_OFFSET);
    VirtualCamera& rig = camera.AddScript<VirtualCamera>();
    // Same offset as the camera's local position above, so the rig's computed place agrees with
    // where the object already stands.
    rig.FollowOffset = MENU_OFFSET;
    rig.OffsetSpace = CameraOffsetSpace::Parent;
    // Rigid: the camera is where the drag puts it, frame by frame.
    rig.Damping = {0.0f, 0.0f, 0.0f};
    rig.FieldOfView = MENU_FOV;
    rig.SetFollow(&pivot);
    rig.SetLookAt(&look);
    rig.SetEnabled(false);
    return pivot.AddScript<ScrollCameraView>(&pivot.GetTransform(), &camera.GetTransform(), &storePlayer);
}

VirtualCamera* ScrollCameraView::MenuRig() const {
    return _camera ? _camera->Owner().GetScript<VirtualCamera>() : nullptr;
}

void ScrollCameraView::StartMe() {
    // Dropping the earlier subscription first keeps a repeated start from turning the camera twice
    // for one drag.
    StopListening();
    InputScroll* scroll = GameUI::Get<InputScroll>();
    if (!scroll) {
        Log::Warning("No drag area in the interface: the menu camera stays put");
    } else {
        scroll->OnValueChanged.Subscribe<&ScrollCameraView::OnDrag>(this);
        _scroll = scroll;
    }
    if (GameCamera* camera = GameCamera::Instance(); camera && MenuRig()) {
        camera->SetMenuRig(MenuRig());
    }
    _isActive = true;
}

void ScrollCameraView::OnDrag(glm::vec2 delta) {
    if (!_cameraParent) {
        return;
    }
    // Only the horizontal part counts: a drag of 90 pixels gives 90 * 0.5 = 45 degrees.
    // Multiplying on the right turns about the pivot's own up axis, on top of the turn it already
    // has.
    const glm::quat turn = glm::angleAxis(glm::radians(delta.x * DEGREES_PER_PIXEL), glm::vec3(0.0f, 1.0f, 0.0f));
    _cameraParent->SetLocalRotation(_cameraParent->LocalRotation() * turn);
}

void ScrollCameraView::OnDestroy() {
    StopListening();
}

void ScrollCameraView::StopListening() {
    // The reference is empty when the drag area went first or was never found; then there is
    // nothing to unsubscribe from.
    if (InputScroll* scroll = _scroll.Get()) {
        scroll->OnValueChanged.Unsubscribe<&ScrollCameraView::OnDrag>(this);
    }
    _scroll = Ref<InputScroll>();
}

} // namespace maskfire
