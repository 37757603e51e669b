#include "game/model/numbers/GameParam.h"

#include <fmt/format.h>

namespace maskfire {

void GameParam::IncLevel() {
    ++_level;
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

OrderedJson GameParam::ToJson() const {
    OrderedJson json = OrderedJson::object();
    WriteNumberMembers(json);
    json["_type"] = static_cast<int32_t>(_type);
    json["_level"] = _level;
    return json;
}

void GameParam::ReadJson(const OrderedJson& json, JsonFields::ReadError& error) {
    BigNumber::ReadJson(json, error);
    JsonFields::Read(json, "_type", _type, error);
    JsonFields::Read(json, "_level", _level, error);
}

std::shared_ptr<GameParam> GameParam::FromJson(const OrderedJson& json, JsonFields::ReadError& error) {
    auto param = std::make_shared<GameParam>();
    param->ReadJson(json, error);
    return param;
}

} // namespace maskfire
