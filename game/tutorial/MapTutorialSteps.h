#pragma once

#include "game/tutorial/TutorialStepsBase.h"

namespace maskfire {

// The map's tutorial: it has no steps yet, so it is not offered by TutorialModel.
class MapTutorialSteps : public TutorialStepsBase {
public:
    using TutorialStepsBase::TutorialStepsBase;

    std::string_view TokenPrefix() const override { return "tutorial_2"; }
};

} // namespace maskfire
