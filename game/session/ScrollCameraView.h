#pragma once

#include "framework/model/BaseView.h"
#include "platform/scene/Object.h"

#include <glm/vec2.hpp>

#include <memory>

namespace maskfire {

class InputScroll;
class Transform;

// Turns the menu camera around the store player while the player drags over the menu's drag
// area: half a degree about the camera parent's own up axis per pixel across.
class ScrollCameraView : public BaseView {
public:
    static constexpr float DEGREES_PER_PIXEL = 0.5f;

    ScrollCameraView() = default;
    ScrollCameraView(Transform* cameraParent, Transform* camera, Transform* player);
    ScrollCameraView(const ScrollCameraView& other);
    ~ScrollCameraView() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Listens to the window manager's drag area; a second start listens once still.
    void StartMe() override;
    void OnDrag(glm::vec2 delta);

    bool IsActive() const { return _isActive; }
    bool IsInteractable = true;
    Transform* CameraParent() const { return _cameraParent; }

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
