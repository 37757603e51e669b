#pragma once

#include "framework/tools/AppEventsProvider.h"
#include "game/tutorial/TutorialNextStepCondition.h"

#include <cstdint>
#include <typeindex>
#include <variant>

namespace maskfire {

class BaseButton;

// What qualifies a step's condition: a task id, a game event (an enumeration value that knows
// its enumeration), a window class, or the button the step points at. A parameter of another
// kind than the condition reads never matches.
using TutorialStepParam = std::variant<std::monostate, int32_t, EnumValue, std::type_index, BaseButton*>;

// What a step function returns: what must happen before the next step starts.
struct TutorialStep {
    TutorialNextStepCondition Condition = TutorialNextStepCondition::None;
    TutorialStepParam Param;
};

} // namespace maskfire
