#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// Id of an animation state, parameter or event name, computed once from the name.
int32_t StringToHash(std::string_view name);

// A call made by a clip at a moment of its playback: the named method of the scripts on the
// animated object (see IAnimationEventReceiver).
struct AnimationEvent {
    float Time = 0.0f; // seconds into the clip
    std::string FunctionName;
    int32_t FunctionId = 0;
    float FloatParameter = 0.0f;
    int32_t IntParameter = 0;
};

template <typename T>
struct AnimationKey {
    float Time = 0.0f;
    T Value{};
};

// Motion of one bone, relative to its pose when the animation was bound: rotations are applied
// after the bind rotation, positions are added to it, scales multiply it.
struct BoneTrack {
    std::string Bone; // name of a descendant of the animated object; empty = the object itself
    std::vector<AnimationKey<glm::quat>> Rotations;
    std::vector<AnimationKey<glm::vec3>> Positions;
    std::vector<AnimationKey<glm::vec3>> Scales;
};

// What an interface track animates on its element. AnchoredPosition is an offset from where the
// element rests (wherever the game last put it); Color and Alpha are absolute. Alpha goes to the
// element's input group when it has one, else to its graphic's colour.
enum class ClipProperty : int32_t { AnchoredPosition = 0, Color = 1, Alpha = 2 };

struct PropertyTrack {
    std::string Path; // name of a descendant of the animated object; empty = the object itself
    ClipProperty Property = ClipProperty::AnchoredPosition;
    std::vector<AnimationKey<glm::vec4>> Keys; // position in x, y; alpha in x
};

struct BonePose {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
};

// A clip: length, loop flag, events in time order and keyed bone motion. Built by code
// (procedural motion) and shared between all objects that play it.
class AnimationClip {
public:
    static constexpr float MIN_LENGTH = 1e-3f;

    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }

    // Times outside the clip are clamped into it; a looping clip's end is its start.
    void AddEvent(float time, std::string_view function, float floatParameter = 0.0f, int32_t intParameter = 0);
    const std::vector<AnimationEvent>& Events() const { return _events; }

    void AddRotationKey(std::string_view bone, float time, glm::vec3 eulerDegrees);
    void AddRotationKey(std::string_view bone, float time, glm::quat rotation);
    void AddPositionKey(std::string_view bone, float time, glm::vec3 offset);
    void AddScaleKey(std::string_view bone, float time, glm::vec3 scale);
    const std::vector<BoneTrack>& Tracks() const { return _tracks; }

    // Interface tracks: the info line sliding in, a loot entry fading, the finger's press.
    void AddAnchoredPositionKey(std::string_view path, float time, glm::vec2 offset);
    void AddColorKey(std::string_view path, float time, glm::vec4 color);
    void AddAlphaKey(std::string_view path, float time, float alpha);
    const std::vector<PropertyTrack>& PropertyTracks() const { return _propertyTracks; }

    // The track's offsets from the bind pose at `time` (clamped to the clip).
    static BonePose Sample(const BoneTrack& track, float time);
    static glm::vec4 Sample(const PropertyTrack& track, float time);

private:
    BoneTrack& TrackOf(std::string_view bone);
    PropertyTrack& TrackOf(std::string_view path, ClipProperty property);
    float ClampTime(float time) const;

    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationEvent> _events;
    std::vector<BoneTrack> _tracks;
    std::vector<PropertyTrack> _propertyTracks;
};

} // namespace maskfire
