#pragma once

#include "game/model/numbers/BigNumber.h"
#include "game/model/numbers/GameParamType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace maskfire {

// A number tagged with what it means and a separate level counter.
class GameParam : public BigNumber {
public:
    GameParam() = default;
    explicit GameParam(GameParamType type) : _type(type) {}
    GameParam(GameParamType type, float value) : _type(type) { Init(value); }

    Event<> LevelChanged;

    GameParamType Type() const { return _type; }
    int32_t Level() const { return _level; }

    bool IsTrue() const { return Value() > 0.0f; }
    bool IsFalse() const { return !(Value() > 0.0f); }

    void IncLevel();
    // Raises LevelChanged even when the level stays the same.
    void SetLevel(int32_t level);
    // The number as BigNumber does, then the level only when it differs.
    void CopyFrom(const GameParam& source);

    std::string ToString() const override;

    static void DescribeJson(JsonFieldTable<GameParam>& fields) {
        fields.Base<BigNumber>().Field("_type", &GameParam::_type).Field("_level", &GameParam::_level);
    }

private:
    GameParamType _type = GameParamType::None;
    int32_t _level = 1;
};

} // namespace maskfire
