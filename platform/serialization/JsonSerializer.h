#pragma once

#include "platform/core/EnumTraits.h"
#include "platform/serialization/JsonText.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Records describe their saved members once, next to the members, in a static function:
//
//     class GameParam : public BigNumber {
//         static void DescribeJson(JsonFieldTable<GameParam>& fields) {
//             fields.Base<BigNumber>().Field("_type", &GameParam::_type).Field("_level", &GameParam::_level);
//         }
//     };
//
// The table is the only list of the record's saved members: the writer and the reader both walk
// it. Members are written in table order (base members first), enums as integers, floats as
// their shortest text. A member may carry a sane range: Field("_region", &GameData::_region, {.Min = 1}).
//
// Reading sets only the members present in the text; the others keep the values the record
// was constructed with. A value of the wrong kind (a string where a number belongs) fails the
// read, naming the member. A value of the right kind that the member cannot hold (an
// enumeration number that is no member, a number outside the member's range or type, null) is
// not taken: the member keeps its constructed value and a warning naming it is collected, so
// one bad member costs neither the record nor the rest of the text.
//
// Records may define OnBeforeSerialize() and OnAfterDeserialize() (or
// `bool OnAfterDeserialize(JsonError&)` to fail the read); they are called for nested records
// too. Owned records (shared_ptr, unique_ptr, list elements) are made with `T::NewForReading()`
// when the type has one, else with their default construction. A type the serializer does not
// know gets a JsonCodec<T> specialization with static Write(const T&) and
// Read(const Json&, T&, JsonError&).
//
// Enumerations need EnumTraits, so that a number that is none of their members is refused.

namespace maskfire {

// One step of the member path being read or written: a member name, or a list index when the
// name is empty.
struct JsonPathStep {
    std::string_view Name;
    size_t Index = 0;
};

// "_datas[0]._params[2]._type"
std::string JsonPathText(const std::vector<JsonPathStep>& steps);

// The state of one read: where it is, why it failed, and the values it did not take.
struct JsonError {
    std::string Path;
    std::string Message;
    std::vector<std::string> Warnings; // "member: what was wrong; what was kept"
    std::vector<JsonPathStep> Steps;   // where the reader is now

    // Records the failure at the current member; returns false for the caller to return.
    bool Fail(std::string message);
    void Warn(std::string_view message);
};

// Enters a member (or a list element) for the messages of what is read or written inside.
class JsonPathScope {
public:
    JsonPathScope(std::vector<JsonPathStep>& steps, JsonPathStep step) : _steps(steps) { _steps.push_back(step); }
    ~JsonPathScope() { _steps.pop_back(); }
    JsonPathScope(const JsonPathScope&) = delete;
    JsonPathScope& operator=(const JsonPathScope&) = delete;

private:
    std::vector<JsonPathStep>& _steps;
};

// The outcome of reading: Ok, or a message naming the member; and the values not taken.
class JsonStatus {
public:
    JsonStatus() = default;
    static JsonStatus Failure(const JsonError& error);
    static JsonStatus Failure(std::string message);
    static JsonStatus Success(const JsonError& error);

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return _text; }
    // Members that kept their constructed values; reported by the caller, which knows the source.
    const std::vector<std::string>& Warnings() const { return _warnings; }

private:
    std::string _text;
    std::vector<std::string> _warnings;
    bool _failed = false;
};

// Allowed values of a member; outside them the member keeps its constructed value.
template <typename M>
struct JsonRange {
    M Min = std::numeric_limits<M>::lowest();
    M Max = std::numeric_limits<M>::max();
};

template <typename T>
class JsonFieldTable;

template <typename T>
concept JsonRecord = std::is_class_v<T> && requires(JsonFieldTable<T>& table) {
    T::DescribeJson(table);
};

template <typename T>
struct JsonCodec; // specialise for types of your own

template <typename T>
concept HasJsonCodec = requires(const T& value, const Json& json, T& out, JsonError& error) {
    { JsonCodec<T>::Write(value) } -> std::convertible_to<Json>;
    { JsonCodec<T>::Read(json, out, error) } -> std::same_as<bool>;
};

template <typename T>
Json ToJson(T& value);
template <typename T>
bool ReadJsonValue(const Json& json, T& value, JsonError& error);

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <typename T>
struct IsOwner : std::false_type {};
template <typename E>
struct IsOwner<std::unique_ptr<E>> : std::true_type {
    static std::unique_ptr<E> Make() { return std::make_unique<E>(); }
};
template <typename E>
struct IsOwner<std::shared_ptr<E>> : std::true_type {
    static std::shared_ptr<E> Make() {
        if constexpr (requires {
                          { E::NewForReading() } -> std::convertible_to<std::shared_ptr<E>>;
                      }) {
            return E::NewForReading();
        } else {
            return std::make_shared<E>();
        }
    }
};

// Where a value being written sits, for the log line about a value JSON cannot hold.
std::vector<JsonPathStep>& WritePath();
// A finite stand-in for a non-finite number, logged with the member's path.
double FiniteStandIn(double value, double largest);

// Text of a value for messages ("77", "0.5", "true").
template <typename V>
std::string ValueText(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        return FloatText(static_cast<float>(value));
    } else {
        return std::to_string(value);
    }
}

bool WrongKind(JsonError& error, const char* expected, const Json& json);

// A number that the member cannot hold: kept as constructed, with a warning.
template <typename V>
bool NotTaken(JsonError& error, const Json& json, std::string_view why, const V& kept) {
    error.Warn(JsonText(json) + " " + std::string(why) + "; kept " + ValueText(kept));
    return true;
}

enum class Outcome : int32_t { Taken = 0, Kept = 1, Failed = 2 };

template <typename I>
Outcome ReadInteger(const Json& json, I& value, JsonError& error) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<uint64_t>();
        if (!std::in_range<I>(number)) {
            NotTaken(error, json, "is out of the member's range", value);
            return Outcome::Kept;
        }
        value = static_cast<I>(number);
        return Outcome::Taken;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<int64_t>();
        if (!std::in_range<I>(number)) {
            NotTaken(error, json, "is out of the member's range", value);
            return Outcome::Kept;
        }
        value = static_cast<I>(number);
        return Outcome::Taken;
    }
    if (json.is_number_float()) {
        // 3.0 is an integer written by a float-minded writer; 3.5 is not.
        const double number = json.get<double>();
        if (std::trunc(number) != number) {
            NotTaken(error, json, "is not a whole number", value);
            return Outcome::Kept;
        }
        if (!(number >= -9.2e18 && number <= 9.2e18) || !std::in_range<I>(static_cast<int64_t>(number))) {
            NotTaken(error, json, "is out of the member's range", value);
            return Outcome::Kept;
        }
        value = static_cast<I>(number);
        return Outcome::Taken;
    }
    WrongKind(error, "an integer", json);
    return Outcome::Failed;
}

template <typename V>
bool OutsideRange(JsonError& error, const V& read, const JsonRange<V>& range, const V& kept) {
    if (read < range.Min) {
        error.Warn(ValueText(read) + " is below " + ValueText(range.Min) + "; kept " + ValueText(kept));
        return true;
    }
    if (read > range.Max) {
        error.Warn(ValueText(read) + " is above " + ValueText(range.Max) + "; kept " + ValueText(kept));
        return true;
    }
    return false;
}

} // namespace detail

// The saved members of one record type, in order.
template <typename T>
class JsonFieldTable {
public:
    struct Entry {
        std::string Name;
        std::function<void(T&, Json&)> Write;
        std::function<bool(T&, const Json&, JsonError&)> Read;
    };

    // The base class's members, first.
    template <JsonRecord B>
    requires std::is_base_of_v<B, T> JsonFieldTable& Base() {
        for (const auto& entry : JsonFieldTable<B>::Of().Entries()) {
            _entries.push_back({entry.Name,
                                [write = entry.Write](T& record, Json& json) { write(static_cast<B&>(record), json); },
                                [read = entry.Read](T& record, const Json& json, JsonError& error) {
                                    return read(static_cast<B&>(record), json, error);
                                }});
        }
        return *this;
    }

    template <typename M, typename C>
    requires std::is_base_of_v<C, T> JsonFieldTable& Field(const char* name, M C::*member) {
        _entries.push_back({name, [member](T& record, Json& json) { json = ToJson(record.*member); },
                            [member](T& record, const Json& json, JsonError& error) {
                                return ReadJsonValue(json, record.*member, error);
                            }});
        return *this;
    }

    // A number with a sane range: a value outside it is not taken (a warning names the member).
    template <typename M, typename C>
    requires std::is_base_of_v<C, T> && std::is_arithmetic_v<M> JsonFieldTable& Field(
        const char* name, M C::*member, std::type_identity_t<JsonRange<M>> range) {
        _entries.push_back({name, [member](T& record, Json& json) { json = ToJson(record.*member); },
                            [member, range](T& record, const Json& json, JsonError& error) {
                                M read = record.*member;
                                if (!ReadJsonValue(json, read, error)) {
                                    return false;
                                }
                                if (!detail::OutsideRange(error, read, range, record.*member)) {
                                    record.*member = read;
                                }
                                return true;
                            }});
        return *this;
    }

    // A saved value reached through functions (derived or converted members).
    template <typename M>
    JsonFieldTable& Property(const char* name, std::function<M(T&)> get, std::function<void(T&, M)> set) {
        _entries.push_back({name,
                            [get](T& record, Json& json) {
                                M value = get(record);
                                json = ToJson(value);
                            },
                            [get, set](T& record, const Json& json, JsonError& error) {
                                M value = get(record);
                                if (!ReadJsonValue(json, value, error)) {
                                    return false;
                                }
                                set(record, std::move(value));
                                return true;
                            }});
        return *this;
    }

    const std::vector<Entry>& Entries() const { return _entries; }

    // Built once per type from T::DescribeJson.
    static const JsonFieldTable& Of() {
        static const JsonFieldTable table = [] {
            JsonFieldTable built;
            T::DescribeJson(built);
            return built;
        }();
        return table;
    }

private:
    std::vector<Entry> _entries;
};

template <typename T>
Json ToJson(T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (HasJsonCodec<V>) {
        return JsonCodec<V>::Write(value);
    } else if constexpr (std::is_same_v<V, Json>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<V>) {
        return Json(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!std::isfinite(value)) {
            return Json(detail::FiniteStandIn(static_cast<double>(value), std::numeric_limits<V>::max()));
        }
        // -0 is written as 0: JSON readers take "-0" for the integer 0 anyway.
        return Json(value == 0 ? 0.0 : static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsVector<V>::value) {
        Json array = Json::array();
        for (size_t i = 0; i < value.size(); ++i) {
            const JsonPathScope scope(detail::WritePath(), {{}, i});
            array.push_back(ToJson(value[i]));
        }
        return array;
    } else if constexpr (detail::IsOptional<V>::value || detail::IsOwner<V>::value) {
        if (!value) {
            // A list not made yet is written as the empty list it reads back as.
            if constexpr (detail::IsVector<std::remove_cvref_t<decltype(*value)>>::value) {
                return Json::array();
            }
            return Json(nullptr);
        }
        return ToJson(*value);
    } else if constexpr (JsonRecord<V>) {
        if constexpr (requires { value.OnBeforeSerialize(); }) {
            value.OnBeforeSerialize();
        }
        Json object = Json::object();
        for (const auto& entry : JsonFieldTable<V>::Of().Entries()) {
            const JsonPathScope scope(detail::WritePath(), {entry.Name});
            entry.Write(value, object[entry.Name]);
        }
        return object;
    } else {
        static_assert(sizeof(V) == 0, "no JSON form for this type: add DescribeJson or a JsonCodec");
    }
}

template <typename T>
bool ReadJsonValue(const Json& json, T& value, JsonError& error) {
    using V = std::remove_cv_t<T>;
    if constexpr (HasJsonCodec<V>) {
        return JsonCodec<V>::Read(json, value, error);
    } else if constexpr (std::is_same_v<V, Json>) {
        value = json;
        return true;
    } else if constexpr (detail::IsOptional<V>::value || detail::IsOwner<V>::value) {
        if (json.is_null()) {
            return true; // the written form of "none"; a fresh record has none already
        }
        if (!value) {
            if constexpr (detail::IsOptional<V>::value) {
                value.emplace();
            } else {
                value = detail::IsOwner<V>::Make();
            }
        }
        return ReadJsonValue(json, *value, error);
    } else {
        if (json.is_null()) {
            error.Warn("null is read as missing; the member keeps its value");
            return true;
        }
        if constexpr (std::is_same_v<V, bool>) {
            if (!json.is_boolean()) {
                return detail::WrongKind(error, "true or false", json);
            }
            value = json.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<V>) {
            static_assert(ListedEnum<V>, "a saved enumeration needs EnumTraits");
            std::underlying_type_t<V> number = static_cast<std::underlying_type_t<V>>(value);
            const detail::Outcome outcome = detail::ReadInteger(json, number, error);
            if (outcome == detail::Outcome::Failed) {
                return false;
            }
            if (outcome == detail::Outcome::Taken) {
                if (!IsEnumMember<V>(number)) {
                    return detail::NotTaken(error, json, "is no member of the enumeration", value);
                }
                value = static_cast<V>(number);
            }
            return true;
        } else if constexpr (std::is_integral_v<V>) {
            return detail::ReadInteger(json, value, error) != detail::Outcome::Failed;
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!json.is_number()) {
                return detail::WrongKind(error, "a number", json);
            }
            const double number = json.get<double>();
            if constexpr (std::is_same_v<V, float>) {
                // Through the number's shortest text, so the float read is the one whose text was
                // written (the text of FLT_MAX, read as a double, lies just above FLT_MAX).
                const std::optional<float> narrowed = NearestFloat(number);
                if (!narrowed) {
                    return detail::NotTaken(error, json, "is out of the float range", value);
                }
                value = *narrowed;
            } else {
                value = number;
            }
            return true;
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!json.is_string()) {
                return detail::WrongKind(error, "a string", json);
            }
            value = json.get<std::string>();
            return true;
        } else if constexpr (detail::IsVector<V>::value) {
            using E = typename V::value_type;
            if (!json.is_array()) {
                return detail::WrongKind(error, "an array", json);
            }
            V read;
            read.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                const JsonPathScope scope(error.Steps, {{}, i});
                read.emplace_back();
                if constexpr (detail::IsOwner<E>::value) {
                    read.back() = detail::IsOwner<E>::Make(); // a list never holds an empty owner
                    if (json[i].is_null()) {
                        error.Warn("null is read as a default element");
                        continue;
                    }
                }
                if (!ReadJsonValue(json[i], read.back(), error)) {
                    return false;
                }
            }
            value = std::move(read);
            return true;
        } else if constexpr (JsonRecord<V>) {
            if (!json.is_object()) {
                return detail::WrongKind(error, "an object", json);
            }
            for (const auto& entry : JsonFieldTable<V>::Of().Entries()) {
                const auto found = json.find(entry.Name);
                if (found == json.end()) {
                    continue;
                }
                const JsonPathScope scope(error.Steps, {entry.Name});
                if (!entry.Read(value, *found, error)) {
                    return false;
                }
            }
            if constexpr (requires {
                              { value.OnAfterDeserialize(error) } -> std::same_as<bool>;
                          }) {
                return value.OnAfterDeserialize(error);
            } else if constexpr (requires { value.OnAfterDeserialize(); }) {
                value.OnAfterDeserialize();
            }
            return true;
        } else {
            static_assert(sizeof(V) == 0, "no JSON form for this type: add DescribeJson or a JsonCodec");
        }
    }
}

// Compact text of a record (or any value the serializer knows).
template <typename T>
std::string ToJsonText(T& value) {
    return JsonText(ToJson(value));
}

// Reads into an existing value: members present in `json` are set, the others keep their
// values. On failure the value may be partly read; read into a fresh object to keep the old.
template <typename T>
JsonStatus FromJson(const Json& json, T& value) {
    JsonError error;
    return ReadJsonValue(json, value, error) ? JsonStatus::Success(error) : JsonStatus::Failure(error);
}

template <typename T>
JsonStatus FromJsonText(std::string_view text, T& value) {
    Json json;
    std::string parseError;
    if (!ParseJsonText(text, json, parseError)) {
        return JsonStatus::Failure(parseError);
    }
    return FromJson(json, value);
}

// A record kept as JSON text inside another record's string member (`member` names it in
// messages): parsed and read as part of the enclosing read.
template <typename T>
bool ReadEmbeddedJson(std::string_view text, std::string_view member, T& value, JsonError& error) {
    const JsonPathScope scope(error.Steps, {member});
    Json json;
    std::string parseError;
    if (!ParseJsonText(text, json, parseError)) {
        return error.Fail(parseError);
    }
    return ReadJsonValue(json, value, error);
}

} // namespace maskfire
