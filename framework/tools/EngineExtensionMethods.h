#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace maskfire {

// Scene-object helpers: the game's parts call these instead of the engine directly.
namespace EngineExtensionMethods {

void Activate(GameObject& object);
void Deactivate(GameObject& object);
void SetActive(GameObject& object, bool active);
template <typename T>
T& Activate(T& script) {
    SetActive(*script.Owner(), true);
    return script;
}
template <typename T>
T& Deactivate(T& script) {
    SetActive(*script.Owner(), false);
    return script;
}
template <typename T>
T& SetActive(T& script, bool active) {
    SetActive(*script.Owner(), active);
    return script;
}
// Whether the script's object is active in the scene (itself and all parents).
bool IsActivate(const Script& script);

// Duplicates `templateObject` under `parent` (its own parent when none) keeping local placement,
// active as `activate` says, named `name` unless empty. Logs "Null prefab" for a missing template.
GameObject* Copy(const GameObject* templateObject, Transform* parent, const std::string& name, bool activate);
// The copy's script of the template script's type.
BaseBehaviour* CopyScript(const BaseBehaviour* templateScript, Transform* parent, const std::string& name,
                          bool activate);
template <typename T>
T* Copy(const T* templateScript, Transform* parent, const std::string& name = {}, bool activate = true) {
    return static_cast<T*>(CopyScript(templateScript, parent, name, activate));
}

template <typename T>
T& SetParent(T& script, Transform* parent, bool worldPositionStays) {
    script.transform()->SetParent(parent, worldPositionStays);
    return script;
}

// At the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0.0f);
void DestroyComponent(Script* script, float delay = 0.0f);
void DestroyGO(Script* script, float delay = 0.0f);
// Destroys the object's script of type T at the end of the frame.
template <typename T>
void Destroy(GameObject& object) {
    if (T* script = object.GetScript<T>()) {
        DestroyComponent(script);
    }
}

std::vector<GameObject*> GetChilds(const GameObject& object);
void SetLayerRecursively(GameObject& object, int layer);
void SetLayerRecursively(Transform& transform, int layer);
bool HasLayer(int layerMask, int layer);
std::vector<int> HasLayers(int layerMask);

glm::vec3 ToVector3(const Ray& ray);
glm::vec2 ToVector2(const Ray& ray);
// Random integer from range.x (inclusive) to range.y (exclusive).
int GetRandom(glm::ivec2 range);

// The player's clip of that name, or none.
const AnimationClip* GetAnimation(const AnimationPlayer& player, std::string_view name);

} // namespace EngineExtensionMethods
} // namespace maskfire
