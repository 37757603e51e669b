#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace maskfire {

using OrderedJson = nlohmann::ordered_json;

// Members of the saved forms: floats as the shortest text that reads back to the same 32-bit float,
// enumerations as their numbers. Readers take what is there and leave missing members alone; a
// member of the wrong kind is an error naming the member.
namespace JsonFields {

// A JSON number whose text is the shortest decimal form of the float.
OrderedJson Float(float value);

// The shortest decimal text of a float ("0.1", "5", "1e+20").
std::string FloatText(float value);

struct ReadError {
    std::string Text; // empty when nothing went wrong
    bool Failed() const { return !Text.empty(); }
    void Set(std::string_view member, std::string_view what);
};

void Read(const OrderedJson& object, std::string_view key, float& out, ReadError& error);
void Read(const OrderedJson& object, std::string_view key, double& out, ReadError& error);
void Read(const OrderedJson& object, std::string_view key, int32_t& out, ReadError& error);
void Read(const OrderedJson& object, std::string_view key, bool& out, ReadError& error);
void Read(const OrderedJson& object, std::string_view key, std::string& out, ReadError& error);

template <typename E>
requires std::is_enum_v<E>
void Read(const OrderedJson& object, std::string_view key, E& out, ReadError& error) {
    int32_t number = static_cast<int32_t>(out);
    Read(object, key, number, error);
    out = static_cast<E>(number);
}

// The member `key` when it is present (nullptr otherwise); an error when `object` is no object.
const OrderedJson* Member(const OrderedJson& object, std::string_view key, ReadError& error);

} // namespace JsonFields
} // namespace maskfire
