/*
 * Turns one event argument into text by testing which alternative of the variant it holds.
 * Enumeration values pass along a chain of typed lookups, where the first match writes the name,
 * and end as a plain number when none matches.
 */
#include "game/services/analytics/EventParameterText.h"

#include "framework/tools/EnumTools.h"
#include "framework/tools/GameEvents.h"
#include "game/services/ads/AdTypes.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

namespace maskfire {
namespace {

template <typename T>
bool NameOf(const EnumValue& value, std::string& text) {
    // Both tests are needed: the value must carry this enumeration's type, and its number must be
    // one of the members.
    if (!value.Is<T>() || !IsEnumMember<T>(value.Value)) {
        return false;
    }
    text = std::string(EnumTools::Name(value.As<T>()));
    return true;
}

std::string EnumText(const EnumValue& value) {
    std::string text;
    if (NameOf<AdType>(value, text) || NameOf<AdVideoType>(value, text) || NameOf<AdWatchType>(value, text) ||
        NameOf<GameEvents>(value, text)) {
        return text;
    }
    if (value.Is<NetworkReachability>()) {
        return NetworkReachabilityName(value.As<NetworkReachability>());
    }
    return fmt::format("{}", value.Value);
}

} // namespace

std::string EventParameterText(const EventParameter& parameter) {
    if (const auto* number = std::get_if<int32_t>(&parameter)) {
        return fmt::format("{}", *number);
    }
    if (const auto* value = std::get_if<EnumValue>(&parameter)) {
        return EnumText(*value);
    }
    if (const auto* text = std::get_if<std::string>(&parameter)) {
        return *text;
    }
    // The other handled types are ruled out by now; std::get would throw for a type added later
    // without its own branch.
    return std::get<bool>(parameter) ? "True" : "False";
}

} // namespace maskfire
