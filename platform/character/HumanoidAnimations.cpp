/*
 * Generates the humanoid's and the weapon's animation clips in code and assembles them into two
 * controllers. Swing and Pose write rotation keys under bone names, which must match the names of
 * the scene objects that Humanoid builds. One function per clip adds keys and timed events, and
 * the controller functions place the clips in layers and states. Each controller is built on first
 * use and then shared as constant data by its callers.
 */
#include "platform/character/HumanoidAnimations.h"

#include "platform/character/HumanBodyBone.h"

#include <cmath>
#include <numbers>
#include <string>

namespace maskfire {
namespace {

using Clip = std::shared_ptr<AnimationClip>;

std::string Name(HumanBodyBone bone) {
    return std::string(HumanBoneName(bone));
}

// Keys a bone's pitch (about X) at evenly spaced samples of a periodic curve.
void Swing(AnimationClip& clip, HumanBodyBone bone, float amplitude, float phase, float offset = 0.0f) {
    // Eight steps make nine keys, the last a full period after the first, so a looping clip closes
    // without a jump. In the 0.7 s run the keys are 0.0875 s apart, and a swing with phase 0 peaks
    // at the third key, 0.175 s.
    constexpr int SAMPLES = 8;
    for (int i = 0; i <= SAMPLES; ++i) {
        const float t = clip.Length() * static_cast<float>(i) / SAMPLES;
        const float angle =
            offset + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / SAMPLES + phase);
        clip.AddRotationKey(Name(bone), t, glm::vec3(angle, 0.0f, 0.0f));
    }
}

void Pose(AnimationClip& clip, HumanBodyBone bone, std::initializer_list<std::pair<float, glm::vec3>> keys) {
    for (const auto& [time, euler] : keys) {
        clip.AddRotationKey(Name(bone), time, euler);
    }
}

Clip Idle() {
    auto clip = std::make_shared<AnimationClip>("Idle", 2.0f, true);
    Swing(*clip, HumanBodyBone::Spine, 1.5f, 0.0f);
    // A phase of 0.5 radians puts the arms about 0.16 s ahead of the spine in this 2 s cycle, so
    // the body does not move as one block.
    Swing(*clip, HumanBodyBone::LeftUpperArm, 2.0f, 0.5f);
    Swing(*clip, HumanBodyBone::RightUpperArm, 2.0f, 0.5f);
    return clip;
}

Clip Run() {
    constexpr float PI = std::numbers::pi_v<float>;
    auto clip = std::make_shared<AnimationClip>("Run", 0.7f, true);
    // The legs are half a cycle apart, and each arm shares the phase of the opposite leg.
    Swing(*clip, HumanBodyBone::LeftUpperLeg, 35.0f, 0.0f);
    Swing(*clip, HumanBodyBone::RightUpperLeg, 35.0f, PI);
    // The offset of 30 with amplitude 25 keeps the knee between 5 and 55 degrees, so it never
    // bends the wrong way. The right knee runs half a cycle later, like its thigh.
    Swing(*clip, HumanBodyBone::LeftLowerLeg, 25.0f, PI * 0.5f, 30.0f);
    Swing(*clip, HumanBodyBone::RightLowerLeg, 25.0f, PI * 1.5f, 30.0f);
    Swing(*clip, HumanBodyBone::LeftUpperArm, 30.0f, PI);
    Swing(*clip, HumanBodyBone::RightUpperArm, 30.0f, 0.0f);
    Swing(*clip, HumanBodyBone::Spine, 3.0f, 0.0f, 8.0f);
    // Two rises per cycle, one for each stride: the hips are at 0.05 at 0.175 s and 0.525 s, when
    // the thighs are at their widest.
    for (int i = 0; i <= 4; ++i) {
        clip->AddPositionKey(Name(HumanBodyBone::Hips), clip->Length() * static_cast<float>(i) / 4.0f,
                             glm::vec3(0.0f, (i % 2 == 0) ? 0.0f : 0.05f, 0.0f));
    }
    return clip;
}

Clip Attack() {
    auto clip = std::make_shared<AnimationClip>("Attack", 0.8f, false);
    // Limbs hang along -Y and the figure faces +Z, so negative pitch swings them forward: the arm
    // is raised to -150 by 0.3 s, then brought down to 20 by 0.5 s.
    Pose(*clip, HumanBodyBone::RightUpperArm,
         {{0.0f, {0, 0, 0}}, {0.3f, {-150, 0, 20}}, {0.5f, {20, 0, -10}}, {0.8f, {0, 0, 0}}});
    Pose(*clip, HumanBodyBone::Chest, {{0.0f, {0, 0, 0}}, {0.3f, {0, -25, 0}}, {0.5f, {0, 30, 0}}, {0.8f, {0, 0, 0}}});
    // Placed late in the downward swing, between the keys at 0.3 s and 0.5 s, so the hit goes with
    // the blow and not with the wind-up.
    clip->AddEvent(0.45f, "MeleeAttack");
    clip->AddEvent(0.75f, "AnimationEnd");
    return clip;
}

Clip KickDoor() {
    auto clip = std::make_shared<AnimationClip>("KickDoor", 0.9f, false);
    Pose(*clip, HumanBodyBone::RightUpperLeg, {{0.0f, {0, 0, 0}}, {0.4f, {-85, 0, 0}}, {0.9f, {0, 0, 0}}});
    // The knee folds to 70 while the thigh rises and is straight at 0.4 s, the moment of the
    // KickDoor event. It needs no later key, as it is already back at 0.
    Pose(*clip, HumanBodyBone::RightLowerLeg, {{0.0f, {0, 0, 0}}, {0.25f, {70, 0, 0}}, {0.4f, {0, 0, 0}}});
    Pose(*clip, HumanBodyBone::Spine, {{0.0f, {0, 0, 0}}, {0.4f, {-10, 0, 0}}, {0.9f, {0, 0, 0}}});
    // Must stay in step with the 0.4 s keys above, where the leg is fully extended.
    clip->AddEvent(0.4f, "KickDoor");
    clip->AddEvent(0.85f, "AnimationEnd");
    return clip;
}

Clip ThrowGrenade() {
    auto clip = std::make_shared<AnimationClip>("ThrowGrenade", 0.9f, false);
    Pose(*clip, HumanBodyBone::RightUpperArm,
         {{0.0f, {0, 0, 0}}, {0.35f, {-160, 0, 0}}, {0.55f, {-40, 0, 0}}, {0.9f, {0, 0, 0}}});
    Pose(*clip, HumanBodyBone::Chest,
         {{0.0f, {0, 0, 0}}, {0.35f, {-10, 0, 0}}, {0.55f, {15, 0, 0}}, {0.9f, {0, 0, 0}}});
    // Falls in the forward swing between 0.35 s (-160) and 0.55 s (-40), so the release comes
    // while the arm is moving.
    clip->AddEvent(0.5f, "ThrowGrenade");
    clip->AddEvent(0.85f, "AnimationEnd");
    return clip;
}

Clip Hand() {
    // The supporting arm forward under the gun; the right upper arm is left to the base layer
    // (attacks and throws) and to the aiming rig.
    auto clip = std::make_shared<AnimationClip>("Hand", 1.0f, true);
    // A single key per bone is enough for a held pose. These angles are repeated at the start and
    // end of Reload.
    Pose(*clip, HumanBodyBone::RightLowerArm, {{0.0f, {-60, 0, 0}}});
    Pose(*clip, HumanBodyBone::LeftUpperArm, {{0.0f, {-75, 0, -25}}});
    Pose(*clip, HumanBodyBone::LeftLowerArm, {{0.0f, {-20, 0, 0}}});
    return clip;
}

Clip Reload() {
    auto clip = std::make_shared<AnimationClip>("Reload", 1.2f, false);
    // The first and last keys of the three arm bones equal the Hand pose, so changing between the
    // two states causes no jump. A change to Hand's angles has to be made here too.
    Pose(*clip, HumanBodyBone::RightLowerArm, {{0.0f, {-60, 0, 0}}, {0.3f, {-100, 0, 0}}, {1.2f, {-60, 0, 0}}});
    Pose(*clip, HumanBodyBone::LeftUpperArm,
         {{0.0f, {-75, 0, -25}}, {0.4f, {-20, 0, 10}}, {0.8f, {-60, 0, -20}}, {1.2f, {-75, 0, -25}}});
    Pose(*clip, HumanBodyBone::LeftLowerArm, {{0.0f, {-20, 0, 0}}, {0.4f, {-90, 0, 0}}, {1.2f, {-20, 0, 0}}});
    // The magazine is full at the clip's end, which its state's "ReloadSpeed" puts where the
    // weapon's reload ends; then back to aiming (without it the gun stays lowered and hidden).
    clip->AddEvent(clip->Length(), "Reload");
    clip->AddEvent(clip->Length(), "AnimationEnd");
    return clip;
}

} // namespace

std::shared_ptr<const AnimationControllerData> HumanoidAnimationController() {
    // A function-local static is initialized once, even with several threads calling. Later calls
    // return the same object, so playback state cannot be kept in it.
    static const std::shared_ptr<const AnimationControllerData> data = [] {
        auto built = std::make_shared<AnimationControllerData>();
        built->AddParameter("MoveSpeed");
        built->AddParameter("Direction");
        built->AddParameter("Weapon");
        // Starts at 1 because it serves as the speed of the Reload state, which then plays its 1.2
        // s clip at the authored pace until a weapon sets another value.
        built->AddParameter("ReloadSpeed", 1.0f);
        const int base = built->AddLayer("Base");
        // Idle sits at MoveSpeed 0 and Run at 1, so values between them mix the two clips.
        built->AddBlendState(base, "Base", "MoveSpeed", {{Idle(), 0.0f}, {Run(), 1.0f}});
        // The last argument names the state to go on to after a one-shot clip, here the idle and
        // run blend. It must match that state's name exactly.
        built->AddState(base, "Attack", Attack(), "Base");
        built->AddState(base, "KickDoor", KickDoor(), "Base");
        built->AddState(base, "ThrowGrenade", ThrowGrenade(), "Base");
        const int arms = built->AddLayer("Arms", 1.0f);
        built->AddState(arms, "Hand", Hand());
        // The state refers to its parameter by hash, so this text must be the same as the name
        // passed to AddParameter above.
        built->AddState(arms, "Reload", Reload(), "Hand").SpeedParameter = StringToHash("ReloadSpeed");
        return built;
    }();
    return data;
}

std::shared_ptr<const AnimationControllerData> WeaponAnimationController() {
    static const std::shared_ptr<const AnimationControllerData> data = [] {
        auto built = std::make_shared<AnimationControllerData>();
        built->AddParameter("Weapon");
        const int layer = built->AddLayer("Base");
        // This clip has no keys or events; it is the resting state that Shot goes back to.
        built->AddState(layer, "Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
        auto shot = std::make_shared<AnimationClip>("Shot", 0.15f, false);
        shot->AddPositionKey("", 0.0f, glm::vec3(0.0f));
        // The recoil is quick and its recovery slower: 0.04 backwards within 0.05 s, then 0.1 s to
        // return to zero.
        shot->AddPositionKey("", 0.05f, glm::vec3(0.0f, 0.0f, -0.04f));
        shot->AddPositionKey("", 0.15f, glm::vec3(0.0f));
        // At time 0, so the shot is reported as the clip starts and not after the recoil.
        shot->AddEvent(0.0f, "Shoot");
        built->AddState(layer, "Shot", shot, "Idle");
        return built;
    }();
    return data;
}

} // namespace maskfire
