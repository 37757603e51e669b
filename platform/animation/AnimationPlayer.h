#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/PoseBinding.h"
#include "platform/scene/Script.h"

#include <memory>
#include <string_view>
#include <vector>

namespace maskfire {

// Plays one clip at a time from a set of named clips (a door opening, a coin's shake, a box
// opening, an info line sliding in). Events reach the IAnimationEventReceiver scripts of this object, as with the
// AnimationController. A clip that does not loop stops on its last pose.
class AnimationPlayer final : public Script {
public:
    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer& other);
    ~AnimationPlayer() override;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    // The clip played by Play() and, with PlayAutomatically, when the player is enabled.
    void SetDefaultClip(std::string_view name);
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    bool Play();
    // False (and a warning) when no clip has that name.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    const AnimationClip* CurrentClip() const { return _current; }
    float Time() const;

    // Interface clips play on real time, so they run while the game is paused.
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    void Advance(float deltaTime);

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Fire(const AnimationEvent& animationEvent);

    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    const AnimationClip* _default = nullptr;
    const AnimationClip* _current = nullptr;
    Playhead _head;
    PoseBinding _binding;
    uint32_t _generation = 0;
    bool _playAutomatically = false;
    bool _unscaledTime = false;
    bool _registered = false;
};

} // namespace maskfire
