#pragma once

#include "platform/serialization/JsonText.h"

#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Records describe their saved members once, next to the members, in a static function:
//
//     struct GameParam : BigNumber {
//         static void DescribeJson(JsonFieldTable<GameParam>& fields) {
//             fields.Base<BigNumber>().Field("_type", &GameParam::_type).Field("_level", &GameParam::_level);
//         }
//     };
//
// Members are written in table order (base members first), enums as integers, floats as
// their shortest text. Reading sets only the members present in the text; the others keep
// the values the record was constructed with. Records may define OnBeforeSerialize() and
// OnAfterDeserialize(); they are called for nested records too. A type the serializer does
// not know gets a JsonCodec<T> specialization with static Write(const T&) and
// Read(const Json&, T&, JsonError&).

namespace maskfire {

// Where reading failed ("_params[2]._type") and why.
struct JsonError {
    std::string Path;
    std::string Message;

    void Prefix(std::string_view member) {
        if (Path.empty() || Path.front() == '[') {
            Path.insert(0, member);
        } else {
            Path.insert(0, std::string(member) + ".");
        }
    }
};

// The outcome of reading: Ok, or a message naming the member.
class JsonStatus {
public:
    JsonStatus() = default;
    static JsonStatus Failure(const JsonError& error) {
        JsonStatus status;
        status._text = error.Path.empty() ? error.Message : error.Path + ": " + error.Message;
        status._failed = true;
        return status;
    }
    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return _text; }

private:
    std::string _text;
    bool _failed = false;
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

    // A saved value reached through functions (derived or converted members).
    template <typename M>
    JsonFieldTable& Property(const char* name, std::function<M(T&)> get, std::function<void(T&, M)> set) {
        _entries.push_back({name,
                            [get](T& record, Json& json) {
                                M value = get(record);
                                json = ToJson(value);
                            },
                            [set](T& record, const Json& json, JsonError& error) {
                                M value{};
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

namespace detail {

// "[i]" for an element's path, built without a temporary `"[" + text`: that form trips a
// false -Wrestrict warning of GCC 12 at -O3.
inline std::string IndexText(size_t index) {
    std::string text(1, '[');
    text += std::to_string(index);
    text += ']';
    return text;
}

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
    static std::shared_ptr<E> Make() { return std::make_shared<E>(); }
};

inline const char* TypeName(const Json& json) {
    return json.type_name();
}

inline bool Fail(JsonError& error, const char* expected, const Json& json) {
    error.Path.clear();
    error.Message = std::string("expected ") + expected + ", found " + TypeName(json);
    return false;
}

template <typename I>
bool ReadInteger(const Json& json, I& value, JsonError& error) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<uint64_t>();
        if (!std::in_range<I>(number)) {
            error = {{}, "integer " + std::to_string(number) + " out of range"};
            return false;
        }
        value = static_cast<I>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<int64_t>();
        if (!std::in_range<I>(number)) {
            error = {{}, "integer " + std::to_string(number) + " out of range"};
            return false;
        }
        value = static_cast<I>(number);
        return true;
    }
    if (json.is_number_float()) {
        // 3.0 is an integer written by a float-minded writer; 3.5 is not.
        const double number = json.get<double>();
        if (std::trunc(number) == number && number >= -9.2e18 && number <= 9.2e18 &&
            std::in_range<I>(static_cast<int64_t>(number))) {
            value = static_cast<I>(number);
            return true;
        }
        error = {{}, "expected an integer, found " + JsonText(json)};
        return false;
    }
    return Fail(error, "an integer", json);
}

} // namespace detail

template <typename T>
Json ToJson(T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (HasJsonCodec<V>) {
        return JsonCodec<V>::Write(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<V>) {
        return Json(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        // Floats are kept exactly; JsonText writes them as the float's shortest text.
        return std::isfinite(value) ? Json(static_cast<double>(value)) : Json(nullptr);
    } else if constexpr (std::is_same_v<V, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsVector<V>::value) {
        Json array = Json::array();
        for (auto& element : value) {
            array.push_back(ToJson(element));
        }
        return array;
    } else if constexpr (detail::IsOptional<V>::value || detail::IsOwner<V>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (JsonRecord<V>) {
        if constexpr (requires { value.OnBeforeSerialize(); }) {
            value.OnBeforeSerialize();
        }
        Json object = Json::object();
        for (const auto& entry : JsonFieldTable<V>::Of().Entries()) {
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
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!json.is_boolean()) {
            return detail::Fail(error, "true or false", json);
        }
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> number{};
        if (!detail::ReadInteger(json, number, error)) {
            return false;
        }
        value = static_cast<V>(number);
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        return detail::ReadInteger(json, value, error);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!json.is_number()) {
            return detail::Fail(error, "a number", json);
        }
        const double number = json.get<double>();
        if constexpr (std::is_same_v<V, float>) {
            // Through the number's shortest text, so the float read is the one whose text was
            // written (the text of FLT_MAX, read as a double, lies just above FLT_MAX).
            const std::optional<float> narrowed = NearestFloat(number);
            if (!narrowed) {
                error = {{}, "number " + JsonText(json) + " out of the float range"};
                return false;
            }
            value = *narrowed;
        } else {
            value = number;
        }
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!json.is_string()) {
            return detail::Fail(error, "a string", json);
        }
        value = json.get<std::string>();
        return true;
    } else if constexpr (detail::IsVector<V>::value) {
        if (!json.is_array()) {
            return detail::Fail(error, "an array", json);
        }
        V read;
        read.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            read.emplace_back();
            if (!ReadJsonValue(json[i], read.back(), error)) {
                error.Prefix(detail::IndexText(i));
                return false;
            }
        }
        value = std::move(read);
        return true;
    } else if constexpr (detail::IsOptional<V>::value || detail::IsOwner<V>::value) {
        if (json.is_null()) {
            value = {};
            return true;
        }
        if (!value) {
            if constexpr (detail::IsOptional<V>::value) {
                value.emplace();
            } else {
                value = detail::IsOwner<V>::Make();
            }
        }
        return ReadJsonValue(json, *value, error);
    } else if constexpr (JsonRecord<V>) {
        if (!json.is_object()) {
            return detail::Fail(error, "an object", json);
        }
        for (const auto& entry : JsonFieldTable<V>::Of().Entries()) {
            const auto found = json.find(entry.Name);
            if (found == json.end()) {
                continue;
            }
            if (!entry.Read(value, *found, error)) {
                error.Prefix(entry.Name);
                return false;
            }
        }
        if constexpr (requires { value.OnAfterDeserialize(); }) {
            value.OnAfterDeserialize();
        }
        return true;
    } else {
        static_assert(sizeof(V) == 0, "no JSON form for this type: add DescribeJson or a JsonCodec");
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
    return ReadJsonValue(json, value, error) ? JsonStatus() : JsonStatus::Failure(error);
}

template <typename T>
JsonStatus FromJsonText(std::string_view text, T& value) {
    Json json;
    std::string parseError;
    if (!ParseJsonText(text, json, parseError)) {
        return JsonStatus::Failure({{}, parseError});
    }
    return FromJson(json, value);
}

} // namespace maskfire
