#pragma once

#include "framework/import/EntityConverter.h"
#include "framework/import/ImportReport.h"
#include "framework/import/Workbook.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace maskfire {

// Table import works without run-time reflection: every importable record lists its fields once,
// next to itself, in declaration order:
//
//   static const FieldTable<EnemyConfig>& Fields() {
//       static const FieldTable<EnemyConfig> table{
//           Field("Type", &EnemyConfig::Type),
//           Field("Hp", &EnemyConfig::Hp),
//       };
//       return table;
//   }
//
// A record type may also declare `static constexpr std::string_view TABLE_SHEET_NAME` (the sheet
// of key/value constants for its own fields) and `static constexpr bool SKIP_TABLE = true` (fields
// of this type are never imported).

template <typename T>
struct FieldInfo;
template <typename T>
using FieldTable = std::vector<FieldInfo<T>>;

template <typename T>
concept ImportableRecord = requires {
    { T::Fields() } -> std::same_as<const FieldTable<T>&>;
};

template <typename T>
concept HasTableSheetName = requires {
    { T::TABLE_SHEET_NAME } -> std::convertible_to<std::string_view>;
};

template <typename T>
concept SkipsTable = requires {
    requires T::SKIP_TABLE;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

// Where a conversion happens, so a problem can name the file, line and column.
struct CellContext {
    ImportReport* Report = nullptr;
    const DataTable* Table = nullptr;
    const DataRow* Row = nullptr;
    const DataCell* Cell = nullptr;
    std::string Header;

    void Problem(std::string what) const {
        if (Report != nullptr) {
            Report->Add(Table, Row, Cell, Header, std::move(what));
        }
    }
};

namespace TableImport {

template <typename T>
void ConvertInto(std::string_view text, T& out, const CellContext& context) {
    std::string problem;
    if (!EntityConverter::Convert(text, out, &problem)) {
        context.Problem(problem);
    }
}

// A list in one cell: split at every ";" and ","; each piece loses one leading space.
template <typename E>
std::vector<E> SplitList(std::string_view text, const CellContext& context) {
    std::vector<E> list;
    if (text.empty()) {
        return list;
    }
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of(";,", start);
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty() && piece.front() == ' ') {
            piece.remove_prefix(1);
        }
        E value{};
        ConvertInto(piece, value, context);
        list.push_back(std::move(value));
        if (end == std::string_view::npos) {
            return list;
        }
        start = end + 1;
    }
}

} // namespace TableImport

template <typename T>
struct FieldInfo {
    using SetTextFn = std::function<void(T&, std::string_view, const CellContext&)>;
    using SetRepeatedFn = std::function<void(T&, const std::vector<std::string_view>&, const CellContext&)>;
    using ImportFn = std::function<int(T&, const Workbook&, const DataTable*, ImportReport&)>;

    std::string Name;
    bool IsValueType = false;    // numbers, booleans, enumerations: never a sheet of their own
    bool IsList = false;         // takes a sheet named like the field, or one cell split into a list
    bool IsSkipped = false;      // its type skips tables
    bool SkipTableValue = false; // not filled from rows; its header column takes no cell
    std::string SheetName;       // the sheet to use when none has the field's name
    int RepeatCount = 0;         // > 0: takes up to this many consecutive cells of a row
    bool InsertDefault = false;
    SetTextFn SetText;
    SetRepeatedFn SetRepeated;
    ImportFn ImportSheet;  // a list field: fills it from its sheet, returns 1
    ImportFn ImportNested; // a record field: imports the record in place, returns its sheet count

    FieldInfo Sheet(std::string name) const {
        FieldInfo copy = *this;
        copy.SheetName = std::move(name);
        return copy;
    }
    FieldInfo SkipValue() const {
        FieldInfo copy = *this;
        copy.SkipTableValue = true;
        return copy;
    }
};

template <typename T>
const FieldInfo<T>* FindField(const FieldTable<T>& table, std::string_view name) {
    for (const FieldInfo<T>& field : table) {
        if (field.Name == name) {
            return &field;
        }
    }
    return nullptr;
}

// Defined in ValuesImporter.h; declared here so fields can recurse into records and lists.
template <typename T>
int ImportValues(T& target, const Workbook& book, ImportReport& report);
template <typename E>
std::vector<E> ImportEntityList(const DataTable& sheet, ImportReport& report);
std::vector<float> ImportFloatValues(const DataTable& sheet, ImportReport& report);

template <typename T, typename M>
FieldInfo<T> Field(std::string name, M T::*member) {
    FieldInfo<T> info;
    info.Name = std::move(name);
    if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        info.IsList = true;
        info.SetText = [member](T& target, std::string_view text, const CellContext& context) {
            target.*member = TableImport::SplitList<E>(text, context);
        };
        info.ImportSheet = [member](T& target, const Workbook&, const DataTable* sheet, ImportReport& report) {
            if constexpr (std::is_same_v<E, float>) {
                target.*member = ImportFloatValues(*sheet, report);
                return 1;
            } else if constexpr (std::is_same_v<E, int32_t>) {
                std::vector<int32_t> ints;
                for (const float value : ImportFloatValues(*sheet, report)) {
                    ints.push_back(static_cast<int32_t>(value));
                }
                target.*member = std::move(ints);
                return 1;
            } else if constexpr (ImportableRecord<E>) {
                target.*member = ImportEntityList<E>(*sheet, report);
                return 1;
            } else {
                (void)member; // no sheet form for this element type
                return 0;
            }
        };
    } else {
        info.IsValueType = std::is_arithmetic_v<M> || std::is_enum_v<M>;
        if constexpr (SkipsTable<M>) {
            info.IsSkipped = true;
        }
        info.SetText = [member](T& target, std::string_view text, const CellContext& context) {
            TableImport::ConvertInto(text, target.*member, context);
        };
        if constexpr (ImportableRecord<M>) {
            info.ImportNested = [member](T& target, const Workbook& book, const DataTable*, ImportReport& report) {
                return ImportValues(target.*member, book, report);
            };
        }
    }
    return info;
}

// A list field of a row record that takes up to `count` consecutive cells from its column on;
// with `insertDefault`, a default element comes first.
template <typename T, typename E>
FieldInfo<T> Repetitive(std::string name, std::vector<E> T::*member, int count, bool insertDefault) {
    FieldInfo<T> info = Field(std::move(name), member);
    info.RepeatCount = count;
    info.InsertDefault = insertDefault;
    info.SetRepeated = [member, insertDefault](T& target, const std::vector<std::string_view>& cells,
                                               const CellContext& context) {
        std::vector<E> list;
        if (insertDefault) {
            E value{};
            TableImport::ConvertInto(std::string_view(), value, context);
            list.push_back(std::move(value));
        }
        for (const std::string_view cell : cells) {
            E value{};
            TableImport::ConvertInto(cell, value, context);
            list.push_back(std::move(value));
        }
        target.*member = std::move(list);
    };
    return info;
}

} // namespace maskfire

// The import templates the field setters instantiate.
#include "framework/import/ValuesImporter.h" // IWYU pragma: export
