#pragma once

#include "framework/ui/BaseUIBehaviour.h"
#include "game/model/numbers/GameParamType.h"

namespace maskfire {

// The base of widgets that show one game parameter.
class GameParamUI : public BaseUIBehaviour {
public:
    GameParamUI() = default;
    GameParamUI(const GameParamUI& other) : BaseUIBehaviour(other), ParamType(other.ParamType) {}

    GameParamType ParamType = GameParamType::None;
};

} // namespace maskfire
