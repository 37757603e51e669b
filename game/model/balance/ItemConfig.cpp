/*
 * Parses one "name=value" cell text into an item parameter and finds a parameter by type within an
 * item's list.
 */
#include "game/model/balance/ItemConfig.h"

#include "framework/import/EntityConverter.h"

namespace maskfire {

// For " dmg = 25 " the text is cut at the first '=', both halves are trimmed, and the name is
// matched without regard to case, giving Dmg and 25.
bool ItemParamConfig::FromText(std::string_view text, ItemParamConfig& out, std::string& error) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "expected ParamType=Value";
        return false;
    }
    const std::string_view name = EntityConverter::Trim(text.substr(0, equals));
    const std::string_view value = EntityConverter::Trim(text.substr(equals + 1));
    if (name.empty() || value.empty()) {
        error = "expected ParamType=Value";
        return false;
    }
    // Filled apart from `out`, which is assigned only once name and number have both been read, so
    // a failed parse leaves the caller's value alone.
    ItemParamConfig parsed;
    bool known = false;
    for (size_t i = 0; i < EnumTraits<GameParamType>::Values.size(); ++i) {
        if (EntityConverter::EqualsIgnoreCase(EnumTraits<GameParamType>::Names[i], name)) {
            parsed.ParamType = EnumTraits<GameParamType>::Values[i];
            known = true;
        }
    }
    if (!known) {
        error = "unknown parameter type " + std::string(name);
        return false;
    }
    if (!EntityConverter::TryParseFloat(value, parsed.Value)) {
        error = "unreadable number " + std::string(value);
        return false;
    }
    out = parsed;
    return true;
}

const ItemParamConfig* ItemConfig::FindParam(GameParamType type) const {
    for (const ItemParamConfig& param : Params) {
        if (param.ParamType == type) {
            return &param;
        }
    }
    return nullptr;
}

} // namespace maskfire
