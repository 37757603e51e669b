#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

namespace maskfire {

class Camera;
class GameObject;
class Scene;
class VirtualCamera;

// The game's follow camera: a virtual camera over the player, pitched steeply down for a
// portrait screen. Its field of view widens with the weapon's range and it shakes on shots.
class GameCamera : public BaseBehaviour {
public:
    // Above and behind the followed unit: about 70 degrees down.
    static constexpr glm::vec3 FOLLOW_OFFSET{0.0f, 15.0f, -5.5f};
    static constexpr float START_FOV = 60.0f;
    // A field of view of ten degrees per unit of range keeps the range ring on screen.
    static constexpr float FOV_PER_RANGE = 10.0f;

    explicit GameCamera(VirtualCamera* virtualCamera);
    GameCamera(const GameCamera& other);
    ~GameCamera() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // The camera script of the scene and its rendering camera, set when its object wakes.
    static GameCamera* Instance() { return _instance; }
    static Camera* RenderCamera() { return _renderCamera; }

    VirtualCamera* GetVirtualCamera() const { return _virtualCamera.Get(); }
    // Follow target = `target`; with `lookAt` also the look-at target.
    void Follow(GameObject* target, bool lookAt = false);
    void LookAt(GameObject* target);
    // Jumps to the follow target at once (a unit placed at its spawn point); while the menu is
    // shown the menu rig jumps, and the follow rig when play begins.
    void SnapToTarget();

    // The store player's menu rig (below its scroll pivot), driving the picture while the menu is up.
    void SetMenuRig(VirtualCamera* rig);
    VirtualCamera* MenuRig() const { return _menuRig.Get(); }
    // The menu is up: its rig takes the picture and the follow rig rests.
    void ShowMenu();
    // A level is played: the follow rig takes over, on the player at once.
    void ShowPlay();
    // Whether the menu rig drives the picture now.
    bool IsMenuShown() const { return _menuShown && _menuRig.Get(); }

    // Tweens the field of view to `attackRange` x 10 degrees (at least the balance's MinFOV)
    // over the balance's ChangeFOVDuration; nothing when it is already there.
    void ChangeFOV(float attackRange);
    // Shakes with `intensity` and lets the shake decay to rest over `time` seconds; a new
    // shake restarts the whole time.
    void ShakeCamera(float intensity, float time);

    float FieldOfView() const;
    float ShakeGain() const;
    bool IsShaking() const { return _shakeSequence.IsActive(); }

    // Builds the camera object (the rig and its rendering camera) below `parent`.
    static GameCamera& CreateIn(Scene& scene, Transform* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Forget();
    // Enables the rig of the state shown and snaps it; the other one rests.
    void ApplyShownRig();

    static inline GameCamera* _instance = nullptr;
    static inline Camera* _renderCamera = nullptr;

    Ref<VirtualCamera> _virtualCamera;
    Ref<VirtualCamera> _menuRig;
    bool _menuShown = false;
    TweenHandle _shakeSequence;
    TweenHandle _fovTween;
};

} // namespace maskfire
