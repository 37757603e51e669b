#pragma once

#include "platform/serialization/JsonSerializer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace maskfire {

using OrderedJson = Json;

// Members of the saved forms: floats as the shortest text that reads back to the same 32-bit float,
// enumerations as their numbers. Readers take what is there and leave missing members alone; a
// member of the wrong kind is an error naming the member.
namespace JsonFields {

// A JSON number whose text is the shortest decimal form of the float.
OrderedJson Float(float value);

struct ReadError {
    std::string Text; // empty when nothing went wrong
    bool Failed() const { return !Text.empty(); }
    void Set(std::string_view member, std::string_view what);
};

// The member `key` when it is present (nullptr otherwise); an error when `object` is no object.
const OrderedJson* Member(const OrderedJson& object, std::string_view key, ReadError& error);

// Sets `out` from the member `key` when it is present, with the serializer's type checks.
template <typename T>
void Read(const OrderedJson& object, std::string_view key, T& out, ReadError& error) {
    const OrderedJson* member = Member(object, key, error);
    if (member == nullptr) {
        return;
    }
    JsonError failure;
    if (!ReadJsonValue(*member, out, failure)) {
        failure.Prefix(key);
        error.Set(failure.Path, failure.Message);
    }
}

} // namespace JsonFields
} // namespace maskfire
