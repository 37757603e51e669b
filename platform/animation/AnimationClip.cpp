/*
 * Builds animation clips and samples them. The Add functions limit the time to the clip, find or
 * create the track for a bone or property, and insert the key in time order. Sampling relies on
 * that order: Locate finds the pair of keys around a time by binary search, and the Sample
 * functions blend between them. Events are kept sorted by time in the same way.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

// upper_bound puts a key after those with the same time. Two keys at 1.0 therefore make a jump:
// just before 1.0 the value nears the first one, and at 1.0 it is the second.
template <typename T>
void InsertKey(std::vector<AnimationKey<T>>& keys, float time, T value) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimationKey<T>& key) { return t < key.Time; });
    keys.insert(at, AnimationKey<T>{time, value});
}

// Index of the last key at or before `time` and the blend toward the next one.
template <typename T>
bool Locate(const std::vector<AnimationKey<T>>& keys, float time, size_t& index, float& blend) {
    if (keys.empty()) {
        return false;
    }
    // With keys at 0, 2 and 5, time 3 finds the key at 5 as `next`, so the index is 1 and the
    // blend (3 - 2) / 3, about 0.33. Before the first key and after the last one the blend is 0,
    // which holds the end value.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey<T>& key) { return t < key.Time; });
    if (next == keys.begin()) {
        index = 0;
        blend = 0.0f;
        return true;
    }
    index = static_cast<size_t>(next - keys.begin()) - 1;
    if (next == keys.end()) {
        blend = 0.0f;
        return true;
    }
    const float span = next->Time - keys[index].Time;
    blend = span > 0.0f ? (time - keys[index].Time) / span : 0.0f;
    return true;
}

template <typename T>
T Next(const std::vector<AnimationKey<T>>& keys, size_t index) {
    // At the last key this returns that key itself, so the samplers never read past the end.
    return keys[std::min(index + 1, keys.size() - 1)].Value;
}

} // namespace

int32_t StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length), _loop(loop) {
    // Written as !(>=) so that NaN is caught along with lengths that are too short; infinity needs
    // the second test.
    if (!(length >= MIN_LENGTH) || !std::isfinite(length)) {
        Log::Error("Animation clip {} has an invalid length {}", _name, length);
        _length = MIN_LENGTH;
    }
}

float AnimationClip::ClampTime(float time) const {
    // std::clamp would pass NaN through. Infinity also becomes 0 here, not the clip's length.
    return std::isfinite(time) ? std::clamp(time, 0.0f, _length) : 0.0f;
}

void AnimationClip::AddEvent(float time, std::string_view function, float floatParameter, int32_t intParameter) {
    float at = ClampTime(time);
    // In a looping clip the end is the same moment as the start. With length 2, an event at 2 or 3
    // moves to 0; without looping it stays at 2.
    if (_loop && at >= _length) {
        at = 0.0f;
    }
    AnimationEvent added{at, std::string(function), StringToHash(function), floatParameter, intParameter};
    // Events at the same time keep the order in which they were added.
    const auto place = std::upper_bound(_events.begin(), _events.end(), at,
                                        [](float t, const AnimationEvent& e) { return t < e.Time; });
    _events.insert(place, std::move(added));
}

// Finds the bone's track or adds an empty one. The callers insert their key through the reference
// at once, before another track can be added.
BoneTrack& AnimationClip::TrackOf(std::string_view bone) {
    for (BoneTrack& track : _tracks) {
        if (track.Bone == bone) {
            return track;
        }
    }
    _tracks.push_back(BoneTrack{std::string(bone), {}, {}, {}});
    return _tracks.back();
}

PropertyTrack& AnimationClip::TrackOf(std::string_view path, ClipProperty property) {
    for (PropertyTrack& track : _propertyTracks) {
        // Path and property together identify a track, so color and alpha keys on one path are
        // kept apart.
        if (track.Path == path && track.Property == property) {
            return track;
        }
    }
    _propertyTracks.push_back(PropertyTrack{std::string(path), property, {}});
    return _propertyTracks.back();
}

void AnimationClip::AddAnchoredPositionKey(std::string_view path, float time, glm::vec2 offset) {
    // Property keys are all stored as vec4 so that one sampler serves them: an offset fills x and
    // y, an alpha only x, and the rest is 0.
    InsertKey(TrackOf(path, ClipProperty::AnchoredPosition).Keys, ClampTime(time), glm::vec4(offset, 0.0f, 0.0f));
}

void AnimationClip::AddColorKey(std::string_view path, float time, glm::vec4 color) {
    InsertKey(TrackOf(path, ClipProperty::Color).Keys, ClampTime(time), color);
}

void AnimationClip::AddAlphaKey(std::string_view path, float time, float alpha) {
    InsertKey(TrackOf(path, ClipProperty::Alpha).Keys, ClampTime(time), glm::vec4(alpha, 0.0f, 0.0f, 0.0f));
}

void AnimationClip::AddRotationKey(std::string_view bone, float time, glm::vec3 eulerDegrees) {
    AddRotationKey(bone, time, Transform::FromEuler(eulerDegrees));
}

void AnimationClip::AddRotationKey(std::string_view bone, float time, glm::quat rotation) {
    // Normalized because slerp expects unit quaternions.
    InsertKey(TrackOf(bone).Rotations, ClampTime(time), glm::normalize(rotation));
}

void AnimationClip::AddPositionKey(std::string_view bone, float time, glm::vec3 offset) {
    InsertKey(TrackOf(bone).Positions, ClampTime(time), offset);
}

void AnimationClip::AddScaleKey(std::string_view bone, float time, glm::vec3 scale) {
    InsertKey(TrackOf(bone).Scales, ClampTime(time), scale);
}

BonePose AnimationClip::Sample(const BoneTrack& track, float time) {
    BonePose pose;
    size_t index = 0;
    float blend = 0.0f;
    // Each channel is located separately, as its keys have their own times. A channel without keys
    // leaves the default of BonePose in place.
    if (Locate(track.Rotations, time, index, blend)) {
        // glm::slerp turns along the shorter arc, so a turn of more than 180 degrees needs keys in
        // between.
        pose.Rotation = glm::slerp(track.Rotations[index].Value, Next(track.Rotations, index), blend);
    }
    if (Locate(track.Positions, time, index, blend)) {
        pose.Position = glm::mix(track.Positions[index].Value, Next(track.Positions, index), blend);
    }
    if (Locate(track.Scales, time, index, blend)) {
        pose.Scale = glm::mix(track.Scales[index].Value, Next(track.Scales, index), blend);
    }
    return pose;
}

glm::vec4 AnimationClip::Sample(const PropertyTrack& track, float time) {
    size_t index = 0;
    float blend = 0.0f;
    if (!Locate(track.Keys, time, index, blend)) {
        return glm::vec4(0.0f);
    }
    return glm::mix(track.Keys[index].Value, Next(track.Keys, index), blend);
}

} // namespace maskfire
