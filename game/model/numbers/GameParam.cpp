#include "game/model/numbers/GameParam.h"

#include <fmt/format.h>

#include <limits>

namespace maskfire {

void GameParam::IncLevel() {
    // A saved level may be any number; the top one stays the top one.
    if (_level < std::numeric_limits<int32_t>::max()) {
        ++_level;
    }
    LevelChanged();
}

void GameParam::SetLevel(int32_t level) {
    _level = level;
    LevelChanged();
}

void GameParam::CopyFrom(const GameParam& source) {
    BigNumber::CopyFrom(source);
    if (_level != source._level) {
        _level = source._level;
        LevelChanged();
    }
}

std::string GameParam::ToString() const {
    return fmt::format("({}: {})", EnumTools::Name(_type), BigNumber::ToString());
}

} // namespace maskfire
