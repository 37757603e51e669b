#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace maskfire {

class GameObject;
class Scene;
class Transform;

// Where one family of the game's templates is built: below an inactive holder in the scene, so
// templates never update, draw or collide; the copies made from them are activated.
class TemplateSet {
public:
    TemplateSet(Scene& scene, Transform& holder) : _scene(&scene), _holder(&holder) {}

    Scene& GetScene() const { return *_scene; }
    Transform& Holder() const { return *_holder; }
    // The top object of a new template, below the holder.
    GameObject& NewTemplate(const std::string& name);
    // Lists the script that stands for a template; its exact type is the registry's key.
    void Add(BaseBehaviour& script) { _templates.emplace_back(&script); }

    const std::vector<Ref<BaseBehaviour>>& Templates() const { return _templates; }

private:
    Scene* _scene;
    Transform* _holder;
    std::vector<Ref<BaseBehaviour>> _templates;
};

// Builds one family of templates (units, projectiles, drops, bars, windows …).
using TemplateFamily = void (*)(TemplateSet& set);

// Registers the loader of the template registry asset: when the registry is first asked for,
// every family is built into the running engine's scene.
void RegisterGameTemplates();

// Every family into `set`, in a fixed order (tests build the set without the registry).
void BuildGameTemplates(TemplateSet& set);

} // namespace maskfire
