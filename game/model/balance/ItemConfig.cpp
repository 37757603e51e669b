#include "game/model/balance/ItemConfig.h"

#include "framework/import/EntityConverter.h"

namespace maskfire {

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

OrderedJson ItemParamConfig::ToJson() const {
    OrderedJson json = OrderedJson::object();
    json["ParamType"] = static_cast<int32_t>(ParamType);
    json["Value"] = JsonFields::Float(Value);
    return json;
}

void ItemParamConfig::ReadJson(const OrderedJson& json, JsonFields::ReadError& error) {
    JsonFields::Read(json, "ParamType", ParamType, error);
    JsonFields::Read(json, "Value", Value, error);
}

const ItemParamConfig* ItemConfig::FindParam(GameParamType type) const {
    for (const ItemParamConfig& param : Params) {
        if (param.ParamType == type) {
            return &param;
        }
    }
    return nullptr;
}

OrderedJson ItemConfig::ToJson() const {
    OrderedJson json = OrderedJson::object();
    json["Class"] = static_cast<int32_t>(Class);
    json["ReloadAnimationDuration"] = JsonFields::Float(ReloadAnimationDuration);
    json["Type"] = static_cast<int32_t>(Type);
    json["SoundType"] = static_cast<int32_t>(SoundType);
    json["BulletPerShoot"] = BulletPerShoot;
    json["MinScatter"] = JsonFields::Float(MinScatter);
    json["MaxScatter"] = JsonFields::Float(MaxScatter);
    OrderedJson params = OrderedJson::array();
    for (const ItemParamConfig& param : Params) {
        params.push_back(param.ToJson());
    }
    json["Params"] = std::move(params);
    return json;
}

void ItemConfig::ReadJson(const OrderedJson& json, JsonFields::ReadError& error) {
    JsonFields::Read(json, "Class", Class, error);
    JsonFields::Read(json, "ReloadAnimationDuration", ReloadAnimationDuration, error);
    JsonFields::Read(json, "Type", Type, error);
    JsonFields::Read(json, "SoundType", SoundType, error);
    JsonFields::Read(json, "BulletPerShoot", BulletPerShoot, error);
    JsonFields::Read(json, "MinScatter", MinScatter, error);
    JsonFields::Read(json, "MaxScatter", MaxScatter, error);
    if (const OrderedJson* params = JsonFields::Member(json, "Params", error)) {
        if (!params->is_array()) {
            error.Set("Params", "expected an array");
            return;
        }
        Params.clear();
        for (const OrderedJson& item : *params) {
            ItemParamConfig param;
            param.ReadJson(item, error);
            Params.push_back(param);
        }
    }
}

} // namespace maskfire
