/*
 * Manages an object's scripts, layer, active state and place among the scene's roots. An object
 * counts as active only when its own flag and its parent's hierarchy state are both set; a change
 * flows down through the children and reaches scripts as OnEnable or OnDisable. The
 * _enabledNotified flag makes those two calls alternate. While _awakeDeferred is set, state is
 * still updated but these script callbacks are held back.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

#include <algorithm>

namespace maskfire {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // Comparing after the clamp means that asking for 40 twice stores 31 and notifies once.
    const int clamped = std::clamp(layer, 0, 31);
    if (clamped != _layer) {
        _layer = clamped;
        _transform.NoteMoved(); // a watcher re-pairs the object's colliders
    }
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform.Children()) {
        child->Owner().SetLayerRecursively(layer);
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

Script& GameObject::Attach(std::unique_ptr<Script> script) {
    Script& attached = *script;
    // The owner must be set before Awake, which may already use it.
    attached._owner = this;
    _scripts.push_back(std::move(script));
    if (!_awakeDeferred) {
        attached.Awake();
        _scene->RegisterForUpdates(attached);
        // Awake may have changed the active state and triggered OnEnable itself, so the flag is
        // checked again here.
        if (attached.IsActiveAndEnabled() && !attached._enabledNotified) {
            attached._enabledNotified = true;
            attached.OnEnable();
        }
    }
    return attached;
}

void GameObject::RemoveScript(Script& script) {
    const auto at = std::find_if(_scripts.begin(), _scripts.end(),
                                 [&script](const std::unique_ptr<Script>& held) { return held.get() == &script; });
    if (at != _scripts.end()) {
        _scripts.erase(at);
    }
}

void GameObject::OnParentChanged() {
    if (_transform.Parent()) {
        _scene->RemoveRoot(*this);
    } else {
        _scene->AddRoot(*this);
    }
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->Owner()._activeInHierarchy);
    if (active == _activeInHierarchy) {
        // Stopping here is enough for the whole subtree, because children depend on this object
        // only through the unchanged value.
        return;
    }
    _activeInHierarchy = active;
    if (!_awakeDeferred) {
        NotifyScripts(active);
    }
    for (Transform* child : _transform.Children()) {
        child->Owner().RefreshActiveInHierarchy();
    }
}

void GameObject::NotifyScripts(bool active) {
    // By index: a callback may add scripts to this object.
    for (size_t i = 0; i < _scripts.size(); ++i) {
        Script& script = *_scripts[i];
        if (script._destroyed || !script._enabled) {
            continue;
        }
        if (active && !script._enabledNotified) {
            script._enabledNotified = true;
            script.OnEnable();
        } else if (!active && script._enabledNotified) {
            script._enabledNotified = false;
            script.OnDisable();
        }
    }
}

int GameObject::RootIndex() const {
    // Gives the number of roots when this object is not one of them.
    const auto& roots = _scene->Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = _scene->_roots;
    // The object must be a root. The index counts positions after its removal: moving A to 1 in A,
    // B, C gives B, A, C.
    roots.erase(std::find(roots.begin(), roots.end(), this));
    const int clamped = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + clamped, this);
}

} // namespace maskfire
