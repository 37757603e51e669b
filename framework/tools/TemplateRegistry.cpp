/*
 * Loads the template asset on first use and indexes its scripts by exact type in two static maps.
 * A type with one script is in Single and a type with several is in Groups, never in both. Lookups
 * call Instance first, so loading needs no separate step, and Reset empties the maps together with
 * the asset they were built from.
 */
#include "framework/tools/TemplateRegistry.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeName.h"

namespace maskfire {
namespace {

std::shared_ptr<TemplateRegistry>& LoadedInstance() {
    static std::shared_ptr<TemplateRegistry> instance;
    return instance;
}

bool& Initialized() {
    static bool initialized = false;
    return initialized;
}

} // namespace

std::map<std::type_index, BaseBehaviour*>& TemplateRegistry::Single() {
    static std::map<std::type_index, BaseBehaviour*> single;
    return single;
}

std::map<std::type_index, std::vector<BaseBehaviour*>>& TemplateRegistry::Groups() {
    static std::map<std::type_index, std::vector<BaseBehaviour*>> groups;
    return groups;
}

TemplateRegistry* TemplateRegistry::Instance() {
    if (!Initialized()) {
        Init();
    }
    return LoadedInstance().get();
}

void TemplateRegistry::Init() {
    if (Initialized()) {
        return;
    }
    LoadedInstance() = Resources::Load<TemplateRegistry>(TypeName<TemplateRegistry>());
    // A failed load leaves the flag unset, so the next lookup tries again.
    if (LoadedInstance()) {
        Initialized() = true;
        LoadedInstance()->Index();
    }
}

void TemplateRegistry::Reset() {
    LoadedInstance().reset();
    Initialized() = false;
    Single().clear();
    Groups().clear();
}

void TemplateRegistry::Index() {
    Single().clear();
    Groups().clear();
    const auto missing = [](const Ref<BaseBehaviour>& entry) { return !entry; };
    if (std::any_of(_templates.begin(), _templates.end(), missing)) {
        Log::Error("Prefabs asset has null entries");
        // Missing entries must go before the loop below, which dereferences every script.
        std::erase_if(_templates, missing);
    }
    for (const Ref<BaseBehaviour>& entry : _templates) {
        BaseBehaviour* script = entry.Get();
        // typeid of the dereferenced script gives its runtime type, so a derived script is not
        // found under its base class.
        const std::type_index type(typeid(*script));
        // Of three scripts of one type, the first goes to Single, the second moves both into a new
        // group, and the third is appended here. Groups therefore keep the order of _templates.
        if (auto group = Groups().find(type); group != Groups().end()) {
            group->second.push_back(script);
        } else if (auto single = Single().find(type); single != Single().end()) {
            // The earlier script is read from the Single entry before that entry is erased.
            Groups()[type] = {single->second, script};
            Single().erase(single);
        } else {
            Single()[type] = script;
        }
    }
}

BaseBehaviour* TemplateRegistry::LoadTemplate(std::type_index type, const Predicate& predicate) {
    Instance();
    if (predicate) {
        // The first match in listed order wins.
        for (BaseBehaviour* script : LoadAll(type)) {
            if (predicate(*script)) {
                return script;
            }
        }
        return nullptr;
    }
    if (auto single = Single().find(type); single != Single().end()) {
        return single->second;
    }
    if (auto group = Groups().find(type); group != Groups().end()) {
        // A group is created with two scripts, so front is valid; it is the one listed first.
        return group->second.front();
    }
    return nullptr;
}

// The list is returned by value, so a caller's loop does not depend on the maps staying unchanged.
std::vector<BaseBehaviour*> TemplateRegistry::LoadAll(std::type_index type) {
    Instance();
    if (auto single = Single().find(type); single != Single().end()) {
        return {single->second};
    }
    if (auto group = Groups().find(type); group != Groups().end()) {
        return group->second;
    }
    return {};
}

bool TemplateRegistry::IsValid(std::vector<std::string>& errors) const {
    bool valid = true;
    for (const Ref<BaseBehaviour>& entry : _templates) {
        if (!entry) {
            errors.emplace_back("Missing prefab!");
            valid = false;
        }
    }
    return valid;
}

} // namespace maskfire
