#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace maskfire::CollectionExtensions {

template <typename T>
std::vector<T> Copy(const std::vector<T>& list) {
    return list;
}

// `length` elements from `sourceIndex`, clamped to what the source holds.
template <typename T>
std::vector<T> Copy(const std::vector<T>& array, size_t sourceIndex, size_t length) {
    const size_t from = std::min(sourceIndex, array.size());
    const size_t count = std::min(length, array.size() - from);
    return std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(from),
                          array.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The first element, or the type's default (none for pointers, 0 for numbers).
template <typename T>
T FirstValue(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
}

template <typename T>
T LastValue(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
}

template <typename T>
std::vector<T> Inverted(const std::vector<T>& list) {
    return std::vector<T>(list.rbegin(), list.rend());
}

// Removes and returns the first element; the default for an empty list, which stays empty.
template <typename T>
T PopFirst(std::vector<T>& list) {
    if (list.empty()) {
        return T{};
    }
    T first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

} // namespace maskfire::CollectionExtensions
