#pragma once

#include "platform/scene/GameObject.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace maskfire {

// Maps references into a template onto the matching parts of its copy. Scripts list their
// reference fields in RemapReferences; references outside the template are left alone.
class ReferenceRemap {
public:
    void operator()(GameObject*& reference) const;
    void operator()(Transform*& reference) const;

    template <typename T>
    requires std::derived_from<T, Script>
    void operator()(T*& reference) const {
        if (reference) {
            reference = static_cast<T*>(MapScript(*reference));
        }
    }

    template <typename T>
    void operator()(Ref<T>& reference) const {
        T* target = reference.Get();
        (*this)(target);
        reference = Ref<T>(target);
    }

private:
    friend class Scene;
    Script* MapScript(Script& script) const;
    std::unordered_map<const GameObject*, GameObject*> _objects;
    std::unordered_map<const Script*, Script*> _scripts;
};

// The scene graph. Owns every object; destruction happens at the end of the frame (or after
// a delay in game time), so objects stay valid for the rest of the frame that destroys them.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Copies `source` and its sub-tree with their scripts as a child of `parent`, keeping the
    // source's local placement (or its world placement with `worldPositionStays`). The copy's
    // active flag is `active` when given, else the source's; Awake runs on the copied scripts
    // once the whole copy is wired up.
    GameObject* Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays = false,
                            std::optional<bool> active = std::nullopt);

    void Destroy(GameObject* object, float delay = 0.0f);
    void DestroyScript(Script* script, float delay = 0.0f);

    const std::vector<GameObject*>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }
    GameObject* Find(std::string_view name) const;

    // Scripts of type T in the whole scene, in scene order.
    template <typename T>
    void FindScripts(std::vector<T*>& out, bool includeInactive = false, TypeMatch match = TypeMatch::Exact) const {
        for (const GameObject* root : _roots) {
            root->GetScriptsInChildren(out, includeInactive, match);
        }
    }

    // Engine callbacks of scripts that asked for them: Start before the first Update.
    void Update(float deltaTime);
    void LateUpdate();
    // Ends the frame: counts delayed destructions down by the scaled frame time, then
    // destroys everything whose time has come.
    void EndFrame(float deltaTime);

    // Visits each watched transform that changed (Transform::SetWatcher) since the last drain,
    // once, and empties the list. One moved during the visit is visited in the same drain.
    template <typename Visit>
    void DrainMoved(Visit&& visit) {
        for (size_t i = 0; i < _moved.size(); ++i) {
            Transform& transform = *_moved[i];
            transform.Observe();
            transform._listed = false;
            visit(transform);
        }
        _moved.clear();
    }
    // Empties the moved list without visiting (everything was brought up to date another way).
    void ClearMoved();

private:
    friend class GameObject;
    friend class Transform;

    struct PendingDestroy {
        Ref<Object> Target;
        GameObject* ObjectTarget = nullptr;
        Script* ScriptTarget = nullptr;
        float Delay = 0.0f;
    };

    GameObject* CopyTree(const GameObject& source, Transform* parent, ReferenceRemap& remap,
                         std::vector<GameObject*>& copies);
    void RegisterForUpdates(Script& script);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyScriptNow(Script& script);
    void Release(GameObject& object);

    std::vector<Transform*> _moved; // before the objects: their transforms leave it as they go
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::unordered_map<const GameObject*, size_t> _objectIndex;
    std::vector<GameObject*> _roots;
    std::vector<Script*> _updatables;
    std::vector<PendingDestroy> _pending;
    std::vector<PendingDestroy> _due;
    bool _tearingDown = false;
};

} // namespace maskfire
