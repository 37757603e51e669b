/*
 * Ties a model to one scene view taken from the pool: spawning initialises the view and binds it
 * to the model, and destroying clears it and gives it back or deletes it.
 */
#pragma once

#include "framework/model/BaseModel.h"
#include "framework/model/BaseView.h"
#include "framework/tools/Pool.h"

#include <functional>

namespace maskfire {

// A model that owns one pooled scene view.
template <typename TView>
class ModelWithView : public BaseModel {
public:
    TView* View() const { return _view; }
    // The view's transform when it was set; kept after the view is destroyed.
    Transform* GetViewTransform() const { return _transform; }

    virtual ModelWithView& SetView(TView* view) {
        _view = view;
        _transform = view ? view->transform() : nullptr;
        // A null view, or one that takes no model, fails the cast and is simply not bound.
        if (auto* withModel = dynamic_cast<IWithModel*>(view)) {
            withModel->SetModel(*this);
        }
        return *this;
    }

    // With nothing from the pool, this still calls SetView with null, which drops the former view
    // and transform. Init runs before the view knows its model.
    virtual ModelWithView& SpawnView(Transform* root) {
        TView* view = Pool::Pop<TView>(root, true);
        if (view) {
            view->Init();
        }
        SetView(view);
        return *this;
    }

    // None, with nothing changed, when the pool can't satisfy the predicate.
    virtual ModelWithView* SpawnView(Transform* root, bool activate,
                                     const std::function<bool(const TView&)>& predicate) {
        TView* view = Pool::Pop<TView>(root, activate, predicate);
        if (!view) {
            return nullptr;
        }
        view->Init();
        SetView(view);
        return this;
    }

    virtual ModelWithView& DestroyView(bool deleteView) {
        if (!_view) {
            return *this;
        }
        _view->Clear();
        if (deleteView) {
            _view->Delete();
        } else {
            Pool::PushToPool<TView>(_view);
        }
        // Makes a second call do nothing; the transform is left as it was.
        _view = nullptr;
        return *this;
    }

    // The view starts before the components do.
    BaseModel& Start() override {
        if (_view) {
            _view->StartMe();
        }
        return BaseModel::Start();
    }

private:
    TView* _view = nullptr;
    Transform* _transform = nullptr;
};

} // namespace maskfire
