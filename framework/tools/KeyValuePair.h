/*
 * A mutable key and value pair whose constructor moves both arguments in.
 */
#pragma once

#include <utility>

namespace maskfire {

template <typename TKey, typename TValue>
struct KeyValuePair {
    KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    TKey Key;
    TValue Value;
};

} // namespace maskfire
