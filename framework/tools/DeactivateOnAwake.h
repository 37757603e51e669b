#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/scene/GameObject.h"

namespace maskfire {

// Deactivates its own object as soon as the object wakes (authoring aids, hidden templates).
class DeactivateOnAwake : public BaseBehaviour {
public:
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

protected:
    void Awake() override { Owner()->SetActive(false); }
};

} // namespace maskfire
