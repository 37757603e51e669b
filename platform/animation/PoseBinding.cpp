#include "platform/animation/PoseBinding.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace maskfire {
namespace {

Transform* FindBone(Transform& at, const std::string& name) {
    for (Transform* child : at.Children()) {
        if (child->Owner().Name() == name) {
            return child;
        }
        if (Transform* found = FindBone(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

PoseBinding::PoseBinding(const PoseBinding& other) : _inheritedBind(other._inheritedBind) {
    for (const Slot& slot : other._slots) {
        if (!slot.Name.empty()) {
            _inheritedBind.emplace_back(slot.Name, slot.Bind);
        }
    }
}

void PoseBinding::Clear() {
    _slots.clear();
    _clipSlots.clear();
    _bound = false;
}

int PoseBinding::SlotOf(Transform& root, const std::string& bone) {
    Transform* found = bone.empty() ? &root : FindBone(root, bone);
    if (!found) {
        return -1;
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].Bone == found) {
            return static_cast<int>(i);
        }
    }
    Slot slot;
    slot.Bone = found;
    slot.Object = Ref<GameObject>(&found->Owner());
    slot.Name = bone;
    slot.Bind = {found->LocalPosition(), found->LocalRotation(), found->LocalScale()};
    for (const auto& [name, pose] : _inheritedBind) {
        if (name == bone) {
            slot.Bind = pose;
            break;
        }
    }
    slot.Current = slot.Bind;
    _slots.push_back(slot);
    return static_cast<int>(_slots.size()) - 1;
}

void PoseBinding::Bind(Transform& root, const std::vector<const AnimationClip*>& clips) {
    Clear();
    for (const AnimationClip* clip : clips) {
        if (!clip || std::any_of(_clipSlots.begin(), _clipSlots.end(),
                                 [clip](const auto& entry) { return entry.first == clip; })) {
            continue;
        }
        std::vector<int> slots;
        for (const BoneTrack& track : clip->Tracks()) {
            slots.push_back(SlotOf(root, track.Bone));
        }
        _clipSlots.emplace_back(clip, std::move(slots));
    }
    _bound = true;
}

void PoseBinding::BeginPose() {
    for (Slot& slot : _slots) {
        slot.Current = slot.Bind;
    }
}

void PoseBinding::Apply(const AnimationClip& clip, float time, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    const auto entry = std::find_if(_clipSlots.begin(), _clipSlots.end(),
                                    [&clip](const auto& candidate) { return candidate.first == &clip; });
    if (entry == _clipSlots.end()) {
        return;
    }
    const auto& tracks = clip.Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const int index = entry->second[i];
        if (index < 0) {
            continue;
        }
        Slot& slot = _slots[static_cast<size_t>(index)];
        const BonePose sample = AnimationClip::Sample(tracks[i], time);
        const float w = std::min(weight, 1.0f);
        if (!tracks[i].Rotations.empty()) {
            slot.Current.Rotation = glm::slerp(slot.Current.Rotation, slot.Bind.Rotation * sample.Rotation, w);
        }
        if (!tracks[i].Positions.empty()) {
            slot.Current.Position = glm::mix(slot.Current.Position, slot.Bind.Position + sample.Position, w);
        }
        if (!tracks[i].Scales.empty()) {
            slot.Current.Scale = glm::mix(slot.Current.Scale, slot.Bind.Scale * sample.Scale, w);
        }
    }
}

void PoseBinding::Commit() {
    for (Slot& slot : _slots) {
        if (!slot.Object) {
            continue;
        }
        Transform& bone = *slot.Bone;
        if (bone.LocalPosition() != slot.Current.Position) {
            bone.SetLocalPosition(slot.Current.Position);
        }
        if (bone.LocalRotation() != slot.Current.Rotation) {
            bone.SetLocalRotation(slot.Current.Rotation);
        }
        if (bone.LocalScale() != slot.Current.Scale) {
            bone.SetLocalScale(slot.Current.Scale);
        }
    }
}

} // namespace maskfire
