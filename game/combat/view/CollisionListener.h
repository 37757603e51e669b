#pragma once

#include "framework/model/BaseBehaviour.h"

#include <memory>

namespace maskfire {

class UnitModel;

// On each hit collider of a unit: tells projectiles, grenades and blows whose body they touched.
class CollisionListener final : public BaseBehaviour {
public:
    CollisionListener() = default;
    // A copy is another unit's collider; its unit is set when that unit starts.
    CollisionListener(const CollisionListener& other) : BaseBehaviour(other) {}

    UnitModel* Unit() const { return _unitModel; }
    void SetUnit(UnitModel* unit) { _unitModel = unit; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

private:
    UnitModel* _unitModel = nullptr;
};

} // namespace maskfire
