#pragma once

#include "framework/model/BaseBehaviour.h"

namespace maskfire {

class BaseModel;

// A scene script that shows something; pooled views are initialised when taken and cleared
// when given back.
class BaseView : public BaseBehaviour {
public:
    virtual void Init() {}
    virtual void Clear() {}
    virtual void Delete() {}
};

// A view that can be bound to a model it does not know the type of.
class IWithModel {
public:
    virtual ~IWithModel() = default;
    virtual void SetModel(BaseModel& model) = 0;
};

} // namespace maskfire
