/*
 * Decides whether the follow rig or the menu rig drives the picture, and animates the follow rig.
 * Showing the menu, starting play and setting a menu rig all end in ApplyShownRig, which enables
 * one rig, rests the other and snaps the shown one. Field-of-view changes and shakes are tweens
 * whose callbacks hold this object, so Forget kills them before it goes.
 */
#include "game/session/GameCamera.h"

#include "framework/tools/SingletonAsset.h"
#include "game/model/balance/GameBalance.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenService.h"

namespace maskfire {

GameCamera::GameCamera(VirtualCamera* virtualCamera) : _virtualCamera(virtualCamera) {}

// Besides the base part a copy takes just the follow rig; menu rig, menu state and tweens stay
// behind, since the tween callbacks hold the other object's `this`.
GameCamera::GameCamera(const GameCamera& other) : BaseBehaviour(other), _virtualCamera(other._virtualCamera) {}

GameCamera::~GameCamera() {
    Forget();
}

void GameCamera::RemapReferences(const ReferenceRemap& remap) {
    remap(_virtualCamera);
}

GameCamera& GameCamera::CreateIn(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateObject("GameCamera", parent);
    // The rendering camera sits on a child of the rig's object, where the child search in Awake
    // finds it.
    GameObject& output = scene.CreateObject("RenderCamera", &object.GetTransform());
    Camera& camera = output.AddScript<Camera>();
    camera.ClearColor = {0.1f, 0.11f, 0.13f, 1.0f};
    camera.FarClip = 120.0f;
    // Until a unit is followed the rig looks down at the map's origin from its offset.
    object.GetTransform().SetPositionAndRotation(FOLLOW_OFFSET,
                                                 Transform::LookRotation(glm::normalize(-FOLLOW_OFFSET)));
    VirtualCamera& rig = object.AddScript<VirtualCamera>();
    rig.SetOutput(&camera);
    rig.FollowOffset = FOLLOW_OFFSET;
    rig.Damping = {0.2f, 0.2f, 0.2f};
    rig.FieldOfView = START_FOV;
    return object.AddScript<GameCamera>(&rig);
}

void GameCamera::Awake() {
    // The last camera to wake becomes the instance.
    _instance = this;
    const GameObject* owner = Owner();
    _renderCamera = owner ? owner->GetScriptInChildren<Camera>(true) : nullptr;
}

void GameCamera::OnDestroy() {
    Forget();
}

// Runs from OnDestroy and again from the destructor, so it must bear being called twice. The
// statics are cleared just when they still belong to this object; a camera that woke later keeps
// them.
void GameCamera::Forget() {
    _fovTween.Kill();
    _shakeSequence.Kill();
    if (_instance == this) {
        _instance = nullptr;
        _renderCamera = nullptr;
    }
}

void GameCamera::Follow(GameObject* target, bool lookAt) {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) {
        return;
    }
    rig->SetFollow(target);
    if (lookAt) {
        rig->SetLookAt(target);
    }
}

void GameCamera::LookAt(GameObject* target) {
    if (VirtualCamera* rig = _virtualCamera.Get()) {
        rig->SetLookAt(target);
    }
}

void GameCamera::SnapToTarget() {
    // IsMenuShown also asks for a live menu rig, so with the menu up but no rig the follow rig
    // jumps.
    VirtualCamera* rig = IsMenuShown() ? _menuRig.Get() : _virtualCamera.Get();
    if (rig) {
        rig->SnapToTarget();
    }
}

void GameCamera::SetMenuRig(VirtualCamera* rig) {
    // The replaced rig is switched off here because ApplyShownRig knows the current one alone and
    // would leave the old one enabled.
    if (VirtualCamera* previous = _menuRig.Get(); previous && previous != rig) {
        previous->SetEnabled(false);
    }
    _menuRig = rig;
    if (rig) {
        // The output was found in Awake; a rig set before any camera has woken gets null.
        rig->SetOutput(_renderCamera);
    }
    ApplyShownRig();
}

void GameCamera::ShowMenu() {
    _menuShown = true;
    ApplyShownRig();
}

void GameCamera::ShowPlay() {
    _menuShown = false;
    ApplyShownRig();
}

void GameCamera::ApplyShownRig() {
    VirtualCamera* menu = _menuRig.Get();
    VirtualCamera* follow = _virtualCamera.Get();
    const bool menuShown = IsMenuShown();
    if (menu) {
        menu->SetEnabled(menuShown);
    }
    if (follow) {
        follow->SetEnabled(!menuShown);
    }
    if (VirtualCamera* shown = menuShown ? menu : follow) {
        shown->SnapToTarget();
    }
}

float GameCamera::FieldOfView() const {
    const VirtualCamera* rig = _virtualCamera.Get();
    return rig ? rig->FieldOfView : 0.0f;
}

float GameCamera::ShakeGain() const {
    const VirtualCamera* rig = _virtualCamera.Get();
    return rig ? rig->Noise.AmplitudeGain : 0.0f;
}

void GameCamera::ChangeFOV(float attackRange) {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) {
        return;
    }
    // A range of 7 asks for 70 degrees; a range of 4 asks for 40, which a MinFOV of 50 would raise
    // to 50.
    float fov = attackRange * FOV_PER_RANGE;
    if (fov == rig->FieldOfView) {
        return;
    }
    // The old tween must stop first, or two would write the same field. The new one starts from
    // the present value, so the view does not jump.
    _fovTween.Kill();
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    if (!balance) {
        Log::Error("GameCamera: no GameBalance; the field of view stays");
        return;
    }
    if (fov < balance->MinFOV) {
        fov = balance->MinFOV;
    }
    _fovTween = TweenService::Instance()
                    .Float(rig->FieldOfView, fov, balance->ChangeFOVDuration,
                           [this](float value) {
                               // The rig is looked up at each step because it may go away while
                               // the tween runs.
                               if (VirtualCamera* camera = _virtualCamera.Get()) {
                                   camera->FieldOfView = value;
                               }
                           })
                    .SetTarget(this);
}

// The gain falls along InQuad: an intensity of 2 is still 1.5 at half the time, then drops quickly
// to 0.
void GameCamera::ShakeCamera(float intensity, float time) {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) {
        return;
    }
    _shakeSequence.Kill();
    rig->Noise.AmplitudeGain = intensity;
    // Without a duration no tween would bring the gain down, so it is taken back at once.
    if (time <= 0.0f) {
        rig->Noise.AmplitudeGain = 0.0f;
        return;
    }
    // Strong at first, easing off to rest exactly when the time is up.
    _shakeSequence = TweenService::Instance()
                         .Float(intensity, 0.0f, time,
                                [this](float gain) {
                                    if (VirtualCamera* camera = _virtualCamera.Get()) {
                                        camera->Noise.AmplitudeGain = gain;
                                    }
                                })
                         .SetEase(Ease::InQuad)
                         .SetTarget(this);
}

} // namespace maskfire
