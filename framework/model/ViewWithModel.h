/*
 * Lets a view be bound through IWithModel without the caller knowing its model type; the pointer
 * is not owned and is dropped on Clear.
 */
#pragma once

#include "framework/model/BaseModel.h"
#include "framework/model/BaseView.h"

namespace maskfire {

// A view that points back to the model it shows.
template <typename TModel>
class ViewWithModel : public BaseView, public IWithModel {
public:
    TModel* Model() const { return _model; }

    void SetModel(BaseModel& model) override {
        // On a type mismatch the view keeps the model it had.
        auto* typed = dynamic_cast<TModel*>(&model);
        if (!typed) {
            Log::Error("{} can't show a model of type {}", TypeNameOf(typeid(*this)), model.ToString());
            return;
        }
        // The argument is a TModel, so this picks the typed overload below.
        SetModel(*typed);
    }

    virtual ViewWithModel& SetModel(TModel& model) {
        _model = &model;
        return *this;
    }

    void Clear() override { RemoveModel(); }

protected:
    virtual void RemoveModel() { _model = nullptr; }

private:
    TModel* _model = nullptr;
};

} // namespace maskfire
