/*
 * Creates, copies, updates and destroys the objects of a scene. Destroy requests only queue up;
 * EndFrame counts their delays down and carries them out, so pointers used during Update and
 * LateUpdate stay valid. Copying builds the whole tree first, then remaps references, then runs
 * Awake, then announces active objects. A destroyed script's slot in _updatables becomes null
 * instead of being erased, which keeps the indexes of a running walk stable until EndFrame
 * compacts the list.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <typeinfo>

namespace maskfire {

void ReferenceRemap::operator()(GameObject*& reference) const {
    if (!reference) {
        return;
    }
    const auto mapped = _objects.find(reference);
    if (mapped != _objects.end()) {
        reference = mapped->second;
    }
}

void ReferenceRemap::operator()(Transform*& reference) const {
    if (!reference) {
        return;
    }
    // Only objects are recorded in the map, so a transform is looked up through its owner.
    const auto mapped = _objects.find(&reference->Owner());
    if (mapped != _objects.end()) {
        reference = &mapped->second->GetTransform();
    }
}

// An unmapped script maps to itself, so a reference to a template script whose Clone returned none
// keeps pointing at the template.
Script* ReferenceRemap::MapScript(Script& script) const {
    const auto mapped = _scripts.find(&script);
    return mapped != _scripts.end() ? mapped->second : &script;
}

Scene::~Scene() {
    _tearingDown = true;
    // DestroyNow takes the object out of _roots, which makes the loop end; roots added by
    // callbacks meanwhile are destroyed as well.
    while (!_roots.empty()) {
        DestroyNow(*_roots.back());
    }
}

void Scene::ClearMoved() {
    for (Transform* transform : _moved) {
        transform->Observe();
        // While _listed is set, NoteMoved refuses to list the transform again, so it must drop
        // together with the list entry.
        transform->_listed = false;
    }
    _moved.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto created = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *created;
    // The index is the size before the push: with three objects stored, the new one gets index 3.
    _objectIndex[&object] = _objects.size();
    _objects.push_back(std::move(created));
    _roots.push_back(&object);
    if (parent) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

GameObject* Scene::CopyTree(const GameObject& source, Transform* parent, ReferenceRemap& remap,
                            std::vector<GameObject*>& copies) {
    GameObject& copy = CreateObject(source.Name());
    // Set before any script is attached, so that Instantiate can run Awake itself once references
    // are remapped.
    copy._awakeDeferred = true;
    copy._activeSelf = source._activeSelf;
    copy._layer = source._layer;
    Transform& transform = copy.GetTransform();
    transform._localPosition = source.GetTransform().LocalPosition();
    transform._localRotation = source.GetTransform().LocalRotation();
    // The fields are copied directly because SetLocalRotation would clear the Euler hint.
    transform._eulerHint = source.GetTransform()._eulerHint;
    transform._hasEulerHint = source.GetTransform()._hasEulerHint;
    transform._localScale = source.GetTransform().LocalScale();
    if (parent) {
        transform.SetParent(parent, false);
    } else {
        // A copy without a parent never goes through SetParent, so its active state has to be
        // refreshed here.
        copy.RefreshActiveInHierarchy();
    }
    remap._objects[&source] = &copy;
    // Parents are added before their children, which gives Instantiate its callback order.
    copies.push_back(&copy);

    for (const auto& script : source.Scripts()) {
        if (script->_destroyed) {
            continue;
        }
        std::unique_ptr<Script> cloned = script->Clone();
        if (!cloned) {
            const Script& uncopied = *script;
            Log::Error("Script {} on {} can't be copied", typeid(uncopied).name(), source.Name());
            continue;
        }
        remap._scripts[script.get()] = &copy.Attach(std::move(cloned));
    }
    for (const Transform* child : source.GetTransform().Children()) {
        CopyTree(child->Owner(), &transform, remap, copies);
    }
    return &copy;
}

GameObject* Scene::Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays,
                               std::optional<bool> active) {
    ReferenceRemap remap;
    std::vector<GameObject*> copies;
    GameObject* root = CopyTree(source, parent, remap, copies);
    if (active.has_value()) {
        root->_activeSelf = *active;
        root->RefreshActiveInHierarchy();
    }
    if (worldPositionStays) {
        root->GetTransform().SetPosition(source.GetTransform().Position());
        root->GetTransform().SetRotation(source.GetTransform().Rotation());
    }
    // Remapping waits for the complete copy because a script on one child may refer to a sibling
    // that is copied later.
    for (GameObject* copy : copies) {
        for (const auto& script : copy->Scripts()) {
            script->RemapReferences(remap);
        }
    }
    for (GameObject* copy : copies) {
        copy->_awakeDeferred = false;
        // By index, because Awake may attach further scripts and reallocate the vector.
        for (size_t i = 0; i < copy->Scripts().size(); ++i) {
            Script& script = *copy->Scripts()[i];
            script.Awake();
            // Comes after Awake, which may still call ReceiveEngineUpdates.
            RegisterForUpdates(script);
        }
    }
    // A separate pass, so the copied scripts have all had Awake before any object is announced as
    // active.
    for (GameObject* copy : copies) {
        if (copy->ActiveInHierarchy()) {
            copy->NotifyScripts(true);
        }
    }
    return root;
}

void Scene::Destroy(GameObject* object, float delay) {
    if (object) {
        // The Ref covers duplicates and early deaths: if the object is queued twice, the second
        // entry finds its target gone and is skipped.
        _pending.push_back({Ref<Object>(object), object, nullptr, delay});
    }
}

void Scene::DestroyScript(Script* script, float delay) {
    if (script) {
        _pending.push_back({Ref<Object>(script), nullptr, script, delay});
    }
}

// Inactive objects are found too. Among equal names the first in _objects wins, which need not be
// the oldest, since Release moves the last object into a freed slot.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->Name() == name && !object->_destroyed) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Update(float deltaTime) {
    // By index, re-reading the size: scripts created during the walk join it.
    for (size_t i = 0; i < _updatables.size(); ++i) {
        Script* script = _updatables[i];
        if (!script || !script->IsActiveAndEnabled()) {
            continue;
        }
        if (!script->_started) {
            script->_started = true;
            script->Start();
            // Start may have disabled the script or its object, so the state is checked again
            // before Update.
            if (!script->IsActiveAndEnabled()) {
                continue;
            }
        }
        script->Update(deltaTime);
    }
}

void Scene::LateUpdate() {
    for (size_t i = 0; i < _updatables.size(); ++i) {
        Script* script = _updatables[i];
        // A script enabled after Update has passed its slot has not started yet and waits for the
        // next frame.
        if (script && script->_started && script->IsActiveAndEnabled()) {
            script->LateUpdate();
        }
    }
}

void Scene::EndFrame(float deltaTime) {
    _due.clear();
    for (PendingDestroy& pending : _pending) {
        if (pending.Delay > 0.0f) {
            // With a delay of 0.05 and frames of 0.02, the rest is 0.03, then 0.01, then below
            // zero, so the third call destroys the target. A zero delay is due at the first call.
            pending.Delay -= deltaTime;
            if (pending.Delay > 0.0f) {
                continue;
            }
        }
        _due.push_back(pending);
        // Due entries move to _due first, because OnDestroy may queue more and grow _pending. The
        // emptied Ref marks the entry for removal below; new requests wait for the next EndFrame.
        pending.Target.Reset();
    }
    std::erase_if(_pending, [](const PendingDestroy& pending) { return !pending.Target; });
    for (PendingDestroy& due : _due) {
        if (!due.Target) {
            continue; // already gone with an ancestor
        }
        if (due.ObjectTarget) {
            DestroyNow(*due.ObjectTarget);
        } else {
            DestroyScriptNow(*due.ScriptTarget);
        }
    }
    _due.clear();
    std::erase(_updatables, nullptr);
}

// Duplicates are not checked: a script registered twice would be updated twice per frame.
void Scene::RegisterForUpdates(Script& script) {
    if (script._wantsUpdates) {
        _updatables.push_back(&script);
    }
}

void Scene::AddRoot(GameObject& object) {
    if (std::find(_roots.begin(), _roots.end(), &object) == _roots.end()) {
        _roots.push_back(&object);
    }
}

void Scene::RemoveRoot(GameObject& object) {
    std::erase(_roots, &object);
}

void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    tree.push_back(&object);
    // The list grows while it is walked, so it is indexed; it ends up holding every descendant,
    // parents first.
    for (size_t i = 0; i < tree.size(); ++i) {
        for (const Transform* child : tree[i]->GetTransform().Children()) {
            tree.push_back(&child->Owner());
        }
    }
    for (GameObject* doomed : tree) {
        doomed->_destroyed = true;
        for (size_t i = 0; i < doomed->_scripts.size(); ++i) {
            Script& script = *doomed->_scripts[i];
            if (script._enabledNotified) {
                // Cleared before the call, so a SetEnabled(false) inside OnDisable doesn't send it
                // a second time.
                script._enabledNotified = false;
                script.OnDisable();
            }
            script._destroyed = true;
            script.OnDestroy();
        }
    }
    // Unlinks the top object from a surviving parent, whose child list would otherwise keep a
    // dangling pointer. Memory is freed only after all callbacks, so they can still reach the rest
    // of the tree.
    object.GetTransform().DetachFromParent();
    RemoveRoot(object);
    for (GameObject* doomed : tree) {
        Release(*doomed);
    }
}

// The script must be attached, since its owner is used to remove it. That removal comes last
// because the script is still needed until then.
void Scene::DestroyScriptNow(Script& script) {
    if (script._enabledNotified) {
        script._enabledNotified = false;
        script.OnDisable();
    }
    script._destroyed = true;
    script.OnDestroy();
    std::replace(_updatables.begin(), _updatables.end(), &script, static_cast<Script*>(nullptr));
    script._owner->RemoveScript(script);
}

void Scene::Release(GameObject& object) {
    for (const auto& script : object._scripts) {
        if (script->_wantsUpdates) {
            std::replace(_updatables.begin(), _updatables.end(), script.get(), static_cast<Script*>(nullptr));
        }
    }
    object._transform._children.clear();
    // The parent was released earlier when it belonged to the same tree, so the pointer is
    // overwritten without being followed.
    object._transform._parent = nullptr;
    const auto found = _objectIndex.find(&object);
    const size_t index = found->second;
    _objectIndex.erase(found);
    // Fills the gap with the last object: removing index 1 of 5 moves index 4 to 1. For the last
    // object itself this is skipped, as it would put the erased key back into the index.
    if (index + 1 != _objects.size()) {
        std::swap(_objects[index], _objects.back());
        _objectIndex[_objects[index].get()] = index;
    }
    _objects.pop_back();
}

} // namespace maskfire
