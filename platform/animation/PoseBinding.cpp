/*
 * Turns weighted clip samples into local bone transforms and interface property values. Bind
 * resolves the clips' tracks into indices of shared slots, so per-frame work does no name search.
 * A frame then runs BeginPose, which resets the slots' Current values, Apply for each playing
 * clip, which blends into them, and Commit, which writes them to the scene. Property slots also
 * remember what was written, so the next BeginPose can tell a change made by the game from its own
 * output.
 */
#include "platform/animation/PoseBinding.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace maskfire {
namespace {

// Depth-first below `at`, which is not tested itself: a child's whole subtree comes before its
// next sibling, and with duplicate names the first in that order wins.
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
        // The root's slot has an empty name and is left out, so a copy's root takes its bind pose
        // from where it stands when bound. Poses inherited earlier come first and win in SlotOf.
        if (!slot.Name.empty()) {
            _inheritedBind.emplace_back(slot.Name, slot.Bind);
        }
    }
}

// _inheritedBind survives, because Bind calls this first and SlotOf still needs those poses
// afterwards.
void PoseBinding::Clear() {
    _slots.clear();
    _propertySlots.clear();
    _clipSlots.clear();
    _bound = false;
}

int PoseBinding::SlotOf(Transform& root, const std::string& bone) {
    Transform* found = bone.empty() ? &root : FindBone(root, bone);
    if (!found) {
        return -1;
    }
    // Clips that move one bone must share its slot; with two slots, the later one would overwrite
    // the other in Commit instead of blending with it.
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

bool PoseBinding::Read(const PropertySlot& slot, glm::vec4& value) {
    const GameObject* object = slot.Object.Get();
    if (!object) {
        return false;
    }
    switch (slot.Property) {
        case ClipProperty::AnchoredPosition:
            if (const auto* rect = object->GetScript<RectTransform>()) {
                value = glm::vec4(rect->AnchoredPosition(), 0.0f, 0.0f);
                return true;
            }
            return false;
        case ClipProperty::Color:
            if (const auto* graphic = object->GetScript<Graphic>(TypeMatch::Derived)) {
                value = graphic->Color;
                return true;
            }
            return false;
        case ClipProperty::Alpha:
            if (const auto* group = object->GetScript<CanvasGroup>()) {
                value = glm::vec4(group->Alpha, 0.0f, 0.0f, 0.0f);
                return true;
            }
            // Write also tries the group before the graphic. The two orders must agree, or
            // BeginPose would compare a different component's value with the one written.
            if (const auto* graphic = object->GetScript<Graphic>(TypeMatch::Derived)) {
                value = glm::vec4(graphic->Color.a, 0.0f, 0.0f, 0.0f);
                return true;
            }
            return false;
    }
    return false;
}

void PoseBinding::Write(const PropertySlot& slot, glm::vec4 value) {
    GameObject* object = slot.Object.Get();
    if (!object) {
        return;
    }
    switch (slot.Property) {
        case ClipProperty::AnchoredPosition:
            if (auto* rect = object->GetScript<RectTransform>()) {
                rect->SetAnchoredPosition(glm::vec2(value));
            }
            break;
        case ClipProperty::Color:
            if (auto* graphic = object->GetScript<Graphic>(TypeMatch::Derived)) {
                graphic->Color = value;
            }
            break;
        case ClipProperty::Alpha:
            if (auto* group = object->GetScript<CanvasGroup>()) {
                group->Alpha = value.x;
            } else if (auto* graphic = object->GetScript<Graphic>(TypeMatch::Derived)) {
                graphic->Color.a = value.x;
            }
            break;
    }
}

int PoseBinding::PropertySlotOf(Transform& root, const PropertyTrack& track) {
    Transform* found = track.Path.empty() ? &root : FindBone(root, track.Path);
    if (!found) {
        return -1;
    }
    for (size_t i = 0; i < _propertySlots.size(); ++i) {
        if (_propertySlots[i].Object.Get() == &found->Owner() && _propertySlots[i].Property == track.Property) {
            return static_cast<int>(i);
        }
    }
    PropertySlot slot;
    slot.Object = Ref<GameObject>(&found->Owner());
    slot.Property = track.Property;
    if (!Read(slot, slot.Rest)) {
        return -1; // nothing of that kind on the element
    }
    slot.Current = slot.Rest;
    _propertySlots.push_back(slot);
    return static_cast<int>(_propertySlots.size()) - 1;
}

void PoseBinding::Bind(Transform& root, const std::vector<const AnimationClip*>& clips) {
    Clear();
    for (const AnimationClip* clip : clips) {
        if (!clip || std::any_of(_clipSlots.begin(), _clipSlots.end(),
                                 [clip](const ClipSlots& entry) { return entry.Clip == clip; })) {
            continue;
        }
        ClipSlots entry;
        entry.Clip = clip;
        // Missing tracks keep their place as -1, because Apply pairs these lists with the clip's
        // tracks by position.
        for (const BoneTrack& track : clip->Tracks()) {
            entry.Bones.push_back(SlotOf(root, track.Bone));
        }
        for (const PropertyTrack& track : clip->PropertyTracks()) {
            entry.Properties.push_back(PropertySlotOf(root, track));
        }
        _clipSlots.push_back(std::move(entry));
    }
    _bound = true;
}

void PoseBinding::BeginPose() {
    for (Slot& slot : _slots) {
        slot.Current = slot.Bind;
    }
    for (PropertySlot& slot : _propertySlots) {
        glm::vec4 now;
        // A value other than the last one written came from the game and becomes the rest. With a
        // rest of 10 and a clip offset of 5, 15 is written; if the game then sets 40, the clip
        // gives 45 next. `now` is filled only when Read succeeds, hence the order of the tests.
        if (slot.HasWritten && Read(slot, now) && now != slot.Written) {
            slot.Rest = now;
        }
        slot.Current = slot.Rest;
    }
}

// Blends one clip over what earlier calls left in Current, so order matters: two position clips at
// weight 0.5 end as a quarter rest, a quarter the first and half the second. A clip that was not
// given to Bind changes nothing.
void PoseBinding::Apply(const AnimationClip& clip, float time, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    const auto entry = std::find_if(_clipSlots.begin(), _clipSlots.end(),
                                    [&clip](const ClipSlots& candidate) { return candidate.Clip == &clip; });
    if (entry == _clipSlots.end()) {
        return;
    }
    const float w = std::min(weight, 1.0f);
    const auto& properties = clip.PropertyTracks();
    for (size_t i = 0; i < properties.size(); ++i) {
        const int index = entry->Properties[i];
        if (index < 0 || properties[i].Keys.empty()) {
            continue;
        }
        PropertySlot& slot = _propertySlots[static_cast<size_t>(index)];
        const glm::vec4 sample = AnimationClip::Sample(properties[i], time);
        switch (slot.Property) {
            // Position keys are offsets from the rest, so one clip serves elements placed
            // anywhere; colour and alpha keys are final values.
            case ClipProperty::AnchoredPosition: slot.Current = glm::mix(slot.Current, slot.Rest + sample, w); break;
            case ClipProperty::Color: slot.Current = glm::mix(slot.Current, sample, w); break;
            case ClipProperty::Alpha: slot.Current.x = glm::mix(slot.Current.x, sample.x, w); break;
        }
    }
    const auto& tracks = clip.Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const int index = entry->Bones[i];
        if (index < 0) {
            continue;
        }
        Slot& slot = _slots[static_cast<size_t>(index)];
        const BonePose sample = AnimationClip::Sample(tracks[i], time);
        // Bone samples are relative to the bind pose: a bind scale of 2 and a key of 1.5 give 3. A
        // channel without keys is skipped and keeps what earlier clips or the bind pose put there.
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
        // Bone is a plain pointer, so the object's reference has to be tested before it is
        // followed.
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
    for (PropertySlot& slot : _propertySlots) {
        glm::vec4 now;
        if (Read(slot, now) && now != slot.Current) {
            Write(slot, slot.Current);
        }
        slot.Written = slot.Current;
        slot.HasWritten = true;
    }
}

} // namespace maskfire
