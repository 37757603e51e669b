/*
 * Free helpers that forward to the scene objects, scripts and scenes they are given and keep no
 * state. Copying and destroying go through the scene of the object concerned, and a missing object
 * or ownerless script is logged there instead of dereferenced. CopyScript builds on Copy, and
 * DestroyGO on Destroy.
 */
#include "framework/tools/EngineExtensionMethods.h"

#include "framework/tools/Random.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <typeinfo>

namespace maskfire::EngineExtensionMethods {

void Activate(GameObject& object) {
    object.SetActive(true);
}

void Deactivate(GameObject& object) {
    object.SetActive(false);
}

void SetActive(GameObject& object, bool active) {
    object.SetActive(active);
}

// False for a script without an owner, so callers need not check for one first.
bool IsActivate(const Script& script) {
    return script.Owner() && script.Owner()->ActiveInHierarchy();
}

GameObject* Copy(const GameObject* templateObject, Transform* parent, const std::string& name, bool activate) {
    if (!templateObject) {
        Log::Error("Null prefab");
        return nullptr;
    }
    // Without a parent the copy becomes a sibling of the template.
    Transform* under = parent ? parent : templateObject->GetTransform().Parent();
    GameObject* copy = templateObject->GetScene().Instantiate(*templateObject, under, false, activate);
    if (!name.empty()) {
        copy->SetName(name);
    }
    return copy;
}

BaseBehaviour* CopyScript(const BaseBehaviour* templateScript, Transform* parent, const std::string& name,
                          bool activate) {
    if (!templateScript || !templateScript->Owner()) {
        Log::Error("Null prefab");
        return nullptr;
    }
    GameObject* copy = Copy(templateScript->Owner(), parent, name, activate);
    const BaseBehaviour& wanted = *templateScript;
    // typeid through a reference yields the dynamic type, so the match is exact: a script of a
    // derived class is passed over. With several scripts of that type, the first is returned,
    // whichever one the template pointer named.
    for (const auto& script : copy->Scripts()) {
        const Script& held = *script;
        if (typeid(held) == typeid(wanted)) {
            return static_cast<BaseBehaviour*>(script.get());
        }
    }
    return nullptr;
}

void Destroy(GameObject* object, float delay) {
    if (!object) {
        Log::Error("Can't destroy null obj");
        return;
    }
    object->GetScene().Destroy(object, delay);
}

void DestroyComponent(Script* script, float delay) {
    if (!script || !script->Owner()) {
        Log::Error("Can't destroy null obj");
        return;
    }
    script->Owner()->GetScene().DestroyScript(script, delay);
}

// Takes the whole object along with its other scripts; DestroyComponent removes just the one.
void DestroyGO(Script* script, float delay) {
    if (!script || !script->Owner()) {
        Log::Error("Can't destroy null component");
        return;
    }
    Destroy(script->Owner(), delay);
}

// Direct children only. The result is a separate list of non-owning pointers, so the hierarchy can
// change while a caller walks it.
std::vector<GameObject*> GetChilds(const GameObject& object) {
    std::vector<GameObject*> children;
    children.reserve(object.GetTransform().ChildCount());
    for (const Transform* child : object.GetTransform().Children()) {
        children.push_back(&child->Owner());
    }
    return children;
}

void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayerRecursively(layer);
}

void SetLayerRecursively(Transform& transform, int layer) {
    transform.Owner().SetLayerRecursively(layer);
}

// The range test must come first, since shifting by a negative count or by 32 is undefined. The
// unsigned cast lets layer 31, the sign bit, be tested like the others.
bool HasLayer(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// Ascending layer numbers: mask 5 (binary 101) gives {0, 2}, and 0 gives an empty list.
std::vector<int> HasLayers(int layerMask) {
    std::vector<int> layers;
    for (int layer = 0; layer < 32; ++layer) {
        if (HasLayer(layerMask, layer)) {
            layers.push_back(layer);
        }
    }
    return layers;
}

glm::vec3 ToVector3(const Ray& ray) {
    return ray.Origin;
}

glm::vec2 ToVector2(const Ray& ray) {
    return {ray.Origin.x, ray.Origin.y};
}

int GetRandom(glm::ivec2 range) {
    return Random::Range(range.x, range.y);
}

const AnimationClip* GetAnimation(const AnimationPlayer& player, std::string_view name) {
    return player.GetClip(name);
}

} // namespace maskfire::EngineExtensionMethods
