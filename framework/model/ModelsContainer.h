#pragma once

#include "framework/model/BaseModel.h"

#include <functional>
#include <memory>
#include <ranges>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace maskfire {

// A model holding a list of child models of one type (a unit container), started and updated
// together; pausing stops the children's updates.
template <typename TModel>
class ModelsContainer : public BaseModel {
public:
    bool Paused = false;

    TModel& Create(bool init) {
        auto model = std::make_shared<TModel>();
        if (init) {
            model->Init();
        }
        All.push_back(model);
        return *model;
    }

    TModel* Get(const std::function<bool(const TModel&)>& predicate) const {
        for (const auto& model : All) {
            if (predicate(*model)) {
                return model.get();
            }
        }
        return nullptr;
    }

    // Lazily filtered view of All.
    template <typename Predicate>
    auto Where(Predicate predicate) const {
        return All |
               std::views::filter([predicate](const std::shared_ptr<TModel>& model) { return predicate(*model); }) |
               std::views::transform([](const std::shared_ptr<TModel>& model) -> TModel& { return *model; });
    }

    BaseModel& Start() override {
        for (const auto& model : All) {
            model->Start();
        }
        return BaseModel::Start();
    }

    // The container's own components are not updated. A child of exactly TModel, when TModel
    // keeps the base Update, has only its components to run: they are run from here, without
    // the call to the model in between.
    void Update(float deltaTime) override {
        if (Paused) {
            return;
        }
        for (size_t i = 0; i < All.size(); ++i) {
            TModel& model = *All[i];
            if constexpr (KEEPS_BASE_UPDATE) {
                if (model._componentsOnly < 0) {
                    model._componentsOnly = typeid(model) == typeid(TModel) ? 1 : 0;
                }
                if (model._componentsOnly > 0) {
                    model.UpdateComponents(deltaTime);
                    continue;
                }
            }
            model.Update(deltaTime);
        }
    }

    std::vector<std::shared_ptr<TModel>> All;

private:
    // &TModel::Update names BaseModel's own when neither TModel nor a class between declares one.
    static constexpr bool KEEPS_BASE_UPDATE = std::is_same_v<decltype(&TModel::Update), void (BaseModel::*)(float)>;
};

} // namespace maskfire
