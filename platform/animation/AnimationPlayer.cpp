/*
 * Plays one clip at a time on an object: Play picks a clip by name and rewinds, and Advance moves
 * the playhead, fires the events it passes and writes the pose. _clips shares ownership of the
 * clips, while _default and _current merely point at them. _generation rises on Play and Stop,
 * which lets Advance notice that an event handler changed playback during the step.
 */
#include "platform/animation/AnimationPlayer.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace maskfire {

// The raw clip pointers stay valid because the copied _clips holds the same clips. _registered
// starts false, as the copy is in no system list yet.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Script(other),
      _clips(other._clips),
      _default(other._default),
      _current(other._current),
      _head(other._head),
      _binding(other._binding),
      _playAutomatically(other._playAutomatically),
      _unscaledTime(other._unscaledTime) {}

AnimationPlayer::~AnimationPlayer() {
    if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) {
        system->Remove(*this);
    }
}

void AnimationPlayer::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Add(*this);
        _registered = true;
    }
    // Runs on each enable, so switching the object off and on restarts the default clip.
    if (_playAutomatically && _default) {
        Play();
    }
}

void AnimationPlayer::OnDisable() {
    if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) {
        system->Remove(*this);
    }
    _registered = false;
}

// The first clip added becomes the default. Clearing the binding makes the next Advance bind again
// with the new clip included.
void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        return;
    }
    if (!_default) {
        _default = clip.get();
    }
    _clips.push_back(std::move(clip));
    _binding.Clear();
}

const AnimationClip* AnimationPlayer::GetClip(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip->Name() == name) {
            return clip.get();
        }
    }
    return nullptr;
}

void AnimationPlayer::SetDefaultClip(std::string_view name) {
    if (const AnimationClip* clip = GetClip(name)) {
        _default = clip;
    }
}

bool AnimationPlayer::Play() {
    if (!_default) {
        return false;
    }
    return Play(_default->Name());
}

bool AnimationPlayer::Play(std::string_view name) {
    const AnimationClip* clip = GetClip(name);
    if (!clip) {
        Log::Warning("Animation clip {} not found on {}", name, Owner() ? Owner()->Name() : "");
        return false;
    }
    _current = clip;
    _head = Playhead{};
    ++_generation;
    return true;
}

// The object keeps its last pose, since Advance does nothing without a current clip.
void AnimationPlayer::Stop() {
    _current = nullptr;
    ++_generation;
}

bool AnimationPlayer::IsPlaying() const {
    return _current && !_head.Finished;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    return IsPlaying() && _current->Name() == name;
}

float AnimationPlayer::Time() const {
    return _current ? static_cast<float>(_head.Normalized * _current->Length()) : 0.0f;
}

void AnimationPlayer::Fire(const AnimationEvent& animationEvent) {
    SendAnimationEvent(*Owner(), animationEvent);
}

void AnimationPlayer::Advance(float deltaTime) {
    if (!_current || !Owner()) {
        return;
    }
    if (!_binding.Bound()) {
        std::vector<const AnimationClip*> clips;
        for (const auto& clip : _clips) {
            clips.push_back(clip.get());
        }
        _binding.Bind(Owner()->GetTransform(), clips);
    }
    const AnimationClip& clip = *_current;
    const uint32_t generation = _generation;
    // A finished clip skips only the playhead; the pose below is still written each step, which
    // holds the last frame.
    if (deltaTime > 0.0f && !_head.Finished) {
        // The step is a share of the clip: 0.1 s of a 0.5 s clip moves the playhead by 0.2.
        AdvancePlayhead(_head, clip, deltaTime / clip.Length(), clip.Loop(), [&](const AnimationEvent& e) {
            Fire(e);
            return _generation == generation && IsActiveAndEnabled();
        });
    }
    // After a handler called Play or Stop, this step writes no pose; a newly played clip first
    // shows on the next Advance.
    if (_generation == generation && _current) {
        _binding.BeginPose();
        _binding.Apply(*_current, static_cast<float>(_head.Normalized * _current->Length()), 1.0f);
        _binding.Commit();
    }
}

} // namespace maskfire
