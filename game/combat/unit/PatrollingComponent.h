#pragma once

#include "framework/model/BaseComponent.h"
#include "game/combat/unit/UnitModel.h"

namespace maskfire {

// Marks a patrolling unit's component slot; it has no state or behaviour and no unit carries one.
class PatrollingComponent : public BaseComponentOf<UnitModel> {
public:
    explicit PatrollingComponent(UnitModel& unit) : BaseComponentOf<UnitModel>(unit) {}
};

} // namespace maskfire
