/*
 * Holds an object's name, transform, layer, active state and scripts, and answers typed searches
 * for those scripts. Searches upward follow parent transforms, searches downward follow child
 * transforms, and both reach the next object through the transform's Owner. Scripts are tested
 * through Matches, which hides those already marked destroyed. Scene is a friend and writes the
 * active, destroyed and deferred flags directly.
 */
#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Script.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace maskfire {

class Scene;

// Whether a script search matches the exact type only or also subtypes.
enum class TypeMatch : int32_t { Exact = 0, Derived = 1 };

// An object of the scene: a name, a transform, a layer, an active flag and attached scripts.
// Created and destroyed only through its Scene.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& GetScene() const { return *_scene; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    template <typename T, typename... Args>
    T& AddScript(Args&&... args) {
        auto script = std::make_unique<T>(std::forward<Args>(args)...);
        // The reference is taken before the pointer moves away; the script stays at the same heap
        // address, and Attach would only return it as a Script.
        T& added = *script;
        Attach(std::move(script));
        return added;
    }
    Script& AttachScript(std::unique_ptr<Script> script) { return Attach(std::move(script)); }

    const std::vector<std::unique_ptr<Script>>& Scripts() const { return _scripts; }

    // Returns the first match in the order of _scripts, or null when there is none; active and
    // enabled state play no part.
    template <typename T>
    T* GetScript(TypeMatch match = TypeMatch::Exact) const {
        for (const auto& script : _scripts) {
            if (T* found = Matches<T>(*script, match)) {
                return found;
            }
        }
        return nullptr;
    }

    // Scripts of type T on this object and below it, in scene order (depth-first pre-order).
    template <typename T>
    void GetScriptsInChildren(std::vector<T*>& out, bool includeInactive = false,
                              TypeMatch match = TypeMatch::Exact) const {
        // An inactive object ends the walk here, so everything below it is skipped too. Matches
        // are appended without clearing out, which lets Scene::FindScripts collect from root after
        // root.
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (const auto& script : _scripts) {
            if (T* found = Matches<T>(*script, match)) {
                out.push_back(found);
            }
        }
        for (const Transform* child : _transform.Children()) {
            child->Owner().GetScriptsInChildren(out, includeInactive, match);
        }
    }

    template <typename T>
    T* GetScriptInChildren(bool includeInactive = false, TypeMatch match = TypeMatch::Exact) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetScript<T>(match)) {
            return own;
        }
        for (const Transform* child : _transform.Children()) {
            if (T* found = child->Owner().GetScriptInChildren<T>(includeInactive, match)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    T* GetScriptInParent(TypeMatch match = TypeMatch::Exact) const {
        // The walk starts at this object, so its own script is found before an ancestor's, and
        // inactive ancestors are searched too.
        for (const Transform* at = &_transform; at; at = at->Parent()) {
            if (T* found = at->Owner().GetScript<T>(match)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class Transform;
    friend class Scene;
    friend class Script;

    template <typename T>
    static T* Matches(Script& script, TypeMatch match) {
        if (script._destroyed) {
            return nullptr;
        }
        // typeid on a polymorphic reference gives the run-time type, so equality proves a T and
        // static_cast is enough. A subclass of T fails this test and is found only with Derived.
        if (match == TypeMatch::Exact) {
            return typeid(script) == typeid(T) ? static_cast<T*>(&script) : nullptr;
        }
        return dynamic_cast<T*>(&script);
    }

    Script& Attach(std::unique_ptr<Script> script);
    void RemoveScript(Script& script);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void NotifyScripts(bool active);
    int RootIndex() const;
    void SetRootIndex(int index);

    Scene* _scene;
    std::string _name;
    Transform _transform;
    // Members die in reverse order, so scripts still held here are destroyed while the transform
    // and name exist.
    std::vector<std::unique_ptr<Script>> _scripts;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    // Set by Scene::DestroyNow before OnDestroy runs; the object stays in memory until Release.
    bool _destroyed = false;
    bool _awakeDeferred = false; // set while a template copy is being wired up
};

} // namespace maskfire
