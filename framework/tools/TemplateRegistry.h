#pragma once

#include "framework/model/BaseBehaviour.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "platform/scene/Object.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace maskfire {

// The configuration asset listing ready-made scene objects (templates), each carrying one
// BaseBehaviour script, indexed by the exact type of that script.
class TemplateRegistry {
public:
    TemplateRegistry() = default;
    explicit TemplateRegistry(std::vector<Ref<BaseBehaviour>> templates) : _templates(std::move(templates)) {}

    // Loads and indexes the registry on first use; none while the asset is missing.
    static TemplateRegistry* Instance();
    static void Init();
    // Forgets the loaded registry (a new engine, a test).
    static void Reset();

    template <typename T>
    static bool HasTemplate() {
        Instance();
        const std::type_index type(typeid(T));
        return Single().contains(type) || Groups().contains(type);
    }

    template <typename T>
    static T* LoadTemplate() {
        return static_cast<T*>(LoadTemplate(std::type_index(typeid(T)), nullptr));
    }
    template <typename T>
    static T* LoadTemplate(const std::function<bool(const T&)>& predicate) {
        if (!predicate) {
            return LoadTemplate<T>();
        }
        return static_cast<T*>(LoadTemplate(std::type_index(typeid(T)), [&predicate](const BaseBehaviour& script) {
            return predicate(static_cast<const T&>(script));
        }));
    }

    template <typename T>
    static std::vector<T*> LoadAllTemplates() {
        std::vector<T*> all;
        for (BaseBehaviour* found : LoadAll(std::type_index(typeid(T)))) {
            all.push_back(static_cast<T*>(found));
        }
        return all;
    }

    template <typename T>
    static T* CopyTemplate(Transform* parent, const std::string& name = {}, bool activate = true) {
        T* source = LoadTemplate<T>();
        return source ? EngineExtensionMethods::Copy(source, parent, name, activate) : nullptr;
    }
    template <typename T>
    static T* CopyTemplate(const std::function<bool(const T&)>& predicate, Transform* parent,
                           const std::string& name = {}, bool activate = true) {
        T* source = LoadTemplate<T>(predicate);
        return source ? EngineExtensionMethods::Copy(source, parent, name, activate) : nullptr;
    }

    // For the asset's editing tools: false with "Missing prefab!" per missing entry.
    bool IsValid(std::vector<std::string>& errors) const;

    // Untyped forms for the pool's buckets.
    static BaseBehaviour* LoadTemplateOf(std::type_index type) { return LoadTemplate(type, nullptr); }
    static std::vector<BaseBehaviour*> LoadAll(std::type_index type);

    std::vector<std::string> _templatePaths;

private:
    using Predicate = std::function<bool(const BaseBehaviour&)>;
    static BaseBehaviour* LoadTemplate(std::type_index type, const Predicate& predicate);
    static std::map<std::type_index, BaseBehaviour*>& Single();
    static std::map<std::type_index, std::vector<BaseBehaviour*>>& Groups();
    void Index();

    std::vector<Ref<BaseBehaviour>> _templates;
};

} // namespace maskfire
