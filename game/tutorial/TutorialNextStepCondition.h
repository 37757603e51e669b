#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// What finishes a tutorial step; the step's parameter qualifies it.
enum class TutorialNextStepCondition : int32_t {
    None = 0,          // only FinishStep()
    Tap = 1,           // a press released within TAP_TIME
    PressedButton = 2, // any button click that gets through the tutorial gate
    FinishedTask = 3,  // OnTaskFinished with the int parameter
    Action = 4,        // the GameEvents value of the parameter on the app event bus
    UIOpened = 5,      // a window of the parameter's class opens
    UIClosed = 6,      // a window of the parameter's class closes
    GoToNextStep = 7,  // at once, when the step starts
};

template <>
struct EnumTraits<TutorialNextStepCondition> {
    static constexpr std::array Values{
        TutorialNextStepCondition::None,          TutorialNextStepCondition::Tap,
        TutorialNextStepCondition::PressedButton, TutorialNextStepCondition::FinishedTask,
        TutorialNextStepCondition::Action,        TutorialNextStepCondition::UIOpened,
        TutorialNextStepCondition::UIClosed,      TutorialNextStepCondition::GoToNextStep};
    static constexpr std::array<std::string_view, 8> Names{"None",   "Tap",      "PressedButton", "FinishedTask",
                                                           "Action", "UIOpened", "UIClosed",      "GoToNextStep"};
};

} // namespace maskfire
