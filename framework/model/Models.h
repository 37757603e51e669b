#pragma once

#include "framework/model/BaseModel.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace maskfire {

// The registry of long-lived models, one per type, visited in registration order.
class Models {
public:
    template <typename T>
    static T* Add(bool overwriteExisting, bool init) {
        return Add<T>(std::make_shared<T>(), overwriteExisting, init);
    }

    // The key is T, not the model's run-time type. Without overwrite a taken key is an error
    // and the registry keeps the first model. Init runs before the model is stored.
    template <typename T>
    static T* Add(std::shared_ptr<T> model, bool overwriteExisting, bool init) {
        const std::type_index key(typeid(T));
        if (Find(key) != nullptr) {
            if (!overwriteExisting) {
                Log::Error("Model of type {} is already added to Models", TypeName<T>());
                return nullptr;
            }
            Erase(key);
        }
        if (init) {
            model->Init();
        }
        T* added = model.get();
        Store(key, std::move(model));
        return added;
    }

    template <typename T>
    static T* AddIfNotExists(bool init) {
        return Has<T>() ? Get<T>() : Add<T>(false, init);
    }

    template <typename T>
    static T* AddIfNotExists(std::shared_ptr<T> model, bool init) {
        return Has<T>() ? Get<T>() : Add<T>(std::move(model), false, init);
    }

    // Registered under exactly T.
    template <typename T>
    static bool Has() {
        return Find(std::type_index(typeid(T))) != nullptr;
    }

    // Removes the entry under T without ending its model; the given model if there was one.
    // The removed model (like one replaced by an overwriting Add) stays alive until Clear, so
    // pointers obtained from Get never dangle.
    template <typename T>
    static std::shared_ptr<T> Remove(const std::shared_ptr<T>& model) {
        const std::type_index key(typeid(T));
        if (Find(key) == nullptr) {
            return nullptr;
        }
        Erase(key);
        return model;
    }

    // The first model in registration order that is a T, subtypes included.
    template <typename T>
    static T* Get() {
        for (const Entry& entry : Entries()) {
            if (entry.Model) {
                if (T* found = dynamic_cast<T*>(entry.Model.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // The keys of the registered models in registration order, the order of Start and Update.
    static std::vector<std::type_index> Keys();

    static void Start();
    static void Update(float deltaTime);
    // Forgets every model, removed ones included: a new run (and every test) starts from an
    // empty registry.
    static void Clear();

private:
    struct Entry {
        std::type_index Key;
        std::shared_ptr<BaseModel> Model; // none: a freed position a later registration reuses
    };

    static std::vector<Entry>& Entries();
    static BaseModel* Find(std::type_index key);
    static void Erase(std::type_index key);
    static void Store(std::type_index key, std::shared_ptr<BaseModel> model);
};

} // namespace maskfire
