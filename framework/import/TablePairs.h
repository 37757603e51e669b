/*
 * Row types for two-column sheets, each pairing a key with a value. The static tables are built on
 * the first call and shared afterwards; the importer uses them to match columns to members by
 * name, and takes their order as the column order when the header lacks a field.
 */
#pragma once

#include "framework/import/TableFields.h"

#include <cstdint>
#include <string>

namespace maskfire {

// Rows of a key/value constants sheet.
struct ConstantsPair {
    std::string key;
    std::string value;

    static const FieldTable<ConstantsPair>& Fields() {
        static const FieldTable<ConstantsPair> table{
            Field("key", &ConstantsPair::key),
            Field("value", &ConstantsPair::value),
        };
        return table;
    }
};

struct StringFloatPair {
    std::string key;
    float value = 0.0f;

    static const FieldTable<StringFloatPair>& Fields() {
        static const FieldTable<StringFloatPair> table{
            Field("key", &StringFloatPair::key),
            Field("value", &StringFloatPair::value),
        };
        return table;
    }
};

// Rows of a sheet of numbers by index.
struct ByteFloatPair {
    // Limits keys to 0 through 255, so an array indexed by them stays small.
    uint8_t key = 0;
    float value = 0.0f;

    static const FieldTable<ByteFloatPair>& Fields() {
        static const FieldTable<ByteFloatPair> table{
            Field("key", &ByteFloatPair::key),
            Field("value", &ByteFloatPair::value),
        };
        return table;
    }
};

} // namespace maskfire
