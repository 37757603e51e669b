#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {

class GameObject;
class Transform;

// The bones that a set of clips moves under one animated object, with their bind pose (the
// local pose found when bound). A frame's pose starts from the bind pose, clips are blended
// in by weight, and the result is written to the bones. Interface properties work the same
// way, except that their rest value follows the game: a value changed since the last pose
// was written (an entry placed elsewhere) becomes the new rest.
class PoseBinding {
public:
    PoseBinding() = default;
    // A copy keeps the bind pose of each named bone but none of the bones: the copy of an
    // animated object binds its own bones and poses them from the template's bind pose, not
    // from wherever the template's animation had moved them.
    PoseBinding(const PoseBinding& other);
    PoseBinding& operator=(const PoseBinding&) = delete;

    bool Bound() const { return _bound; }
    void Clear();
    void Bind(Transform& root, const std::vector<const AnimationClip*>& clips);

    void BeginPose();
    void Apply(const AnimationClip& clip, float time, float weight);
    void Commit();

private:
    struct Slot {
        Transform* Bone = nullptr;
        Ref<GameObject> Object; // a bone destroyed on its own is skipped, not written
        std::string Name;
        BonePose Bind;
        BonePose Current;
    };
    int SlotOf(Transform& root, const std::string& bone);

    struct PropertySlot {
        Ref<GameObject> Object;
        ClipProperty Property = ClipProperty::AnchoredPosition;
        glm::vec4 Rest{0.0f};
        glm::vec4 Current{0.0f};
        glm::vec4 Written{0.0f};
        bool HasWritten = false;
    };
    struct ClipSlots {
        const AnimationClip* Clip = nullptr;
        std::vector<int> Bones;      // per bone track: slot, -1 missing
        std::vector<int> Properties; // per property track: slot, -1 missing
    };
    int PropertySlotOf(Transform& root, const PropertyTrack& track);
    static bool Read(const PropertySlot& slot, glm::vec4& value);
    static void Write(const PropertySlot& slot, glm::vec4 value);

    std::vector<Slot> _slots;
    std::vector<PropertySlot> _propertySlots;
    std::vector<std::pair<std::string, BonePose>> _inheritedBind;
    std::vector<ClipSlots> _clipSlots;
    bool _bound = false;
};

// Where a clip's playback is, in fractions of the clip (0 start, 1 end).
struct Playhead {
    double Normalized = 0.0;
    bool Finished = false;
};

// Moves the playhead by `step` (in clip fractions) and offers every event crossed, in time
// order, to `fire`, which returns false to stop at once (the state was changed by a handler).
// An event at t fires when the playhead passes from before t to t or beyond; a looping clip
// fires each of its events once per cycle, however many cycles one step spans. Returns the
// part of the step left over past the end of a clip that does not loop.
template <typename Fire>
double AdvancePlayhead(Playhead& head, const AnimationClip& clip, double step, bool loop, Fire&& fire) {
    constexpr int MAX_CYCLES = 1000; // a tiny clip under a huge step must still end the frame
    const auto& events = clip.Events();
    const double length = clip.Length();
    const auto fireRange = [&](double from, double to, bool inclusiveEnd) {
        for (const AnimationEvent& e : events) {
            const double at = e.Time / length;
            if (at >= from && (at < to || (inclusiveEnd && at <= to))) {
                if (!fire(e)) {
                    return false;
                }
            }
        }
        return true;
    };
    if (head.Finished || step <= 0.0) {
        return 0.0;
    }
    double remaining = step;
    for (int cycle = 0; cycle < MAX_CYCLES; ++cycle) {
        const double pos = head.Normalized;
        const double end = pos + remaining;
        if (loop) {
            if (end < 1.0) {
                head.Normalized = end;
                fireRange(pos, end, false);
                return 0.0;
            }
            remaining = end - 1.0;
            head.Normalized = 0.0;
            if (!fireRange(pos, 1.0, false)) {
                return 0.0;
            }
            continue;
        }
        if (end < 1.0) {
            head.Normalized = end;
            fireRange(pos, end, false);
            return 0.0;
        }
        head.Normalized = 1.0;
        head.Finished = true;
        if (!fireRange(pos, 1.0, true)) {
            return 0.0;
        }
        return end - 1.0;
    }
    return 0.0;
}

} // namespace maskfire
