#pragma once

#include "framework/import/TableFields.h"
#include "framework/import/TablePairs.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace maskfire {

template <typename T>
concept TakesParsedNotification = requires(T& t) {
    t.OnParsed();
};

namespace TableImport {

bool IsBlankOrComment(const DataCell* cell);

// The header's names from the left up to the first missing, empty or comment cell.
std::vector<std::string> HeaderColumns(const DataTable& sheet);

// The element of one row: columns matched to fields by name, with a cursor over the cells.
template <typename E>
E ElementFromRow(const DataTable& sheet, const DataRow& row, const std::vector<std::string>& columns,
                 ImportReport& report) {
    E element{};
    int cursor = 0;
    for (const std::string& column : columns) {
        const FieldInfo<E>* field = FindField(E::Fields(), column);
        if (field == nullptr || field->SkipTableValue) {
            continue; // takes no cell
        }
        CellContext context{&report, &sheet, &row, row.GetCell(cursor), column};
        if (field->RepeatCount > 0) {
            std::vector<std::string_view> cells;
            const int end = std::min(cursor + field->RepeatCount, row.CellsCount());
            for (int i = cursor; i < end; ++i) {
                cells.push_back(row.GetCell(i)->RawData());
            }
            field->SetRepeated(element, cells, context);
            cursor = std::max(cursor, end);
            continue;
        }
        const DataCell* cell = row.GetCell(cursor);
        field->SetText(element, cell != nullptr ? std::string_view(cell->RawData()) : std::string_view(), context);
        ++cursor;
    }
    return element;
}

// Problems of a header: names no field has (they take no cell and shift the row), fields the
// header lacks (the sheet is then read by position).
template <typename E>
bool CheckHeader(const DataTable& sheet, const std::vector<std::string>& columns, ImportReport& report) {
    const DataRow* header = sheet.GetRow(0);
    bool complete = true;
    for (const FieldInfo<E>& field : E::Fields()) {
        if (std::find(columns.begin(), columns.end(), field.Name) == columns.end()) {
            complete = false;
            const std::string what = fmt::format("missing column \"{}\"; the sheet is read by position", field.Name);
            Log::Warning("{} {}", header != nullptr ? header->ToString() : sheet.Name, what);
            report.Add(&sheet, header, nullptr, field.Name, what);
        }
    }
    // Columns after a repeated field that it consumes may carry any name.
    int consumedUntil = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        const FieldInfo<E>* field = FindField(E::Fields(), columns[i]);
        if (field != nullptr && field->RepeatCount > 0) {
            consumedUntil = static_cast<int>(i) + field->RepeatCount - 1;
            continue;
        }
        if (field == nullptr && static_cast<int>(i) > consumedUntil) {
            const std::string what = fmt::format("unknown column \"{}\"", columns[i]);
            Log::Warning("{} {}", header->ToString(), what);
            report.Add(&sheet, header, header->GetCell(static_cast<int>(i)), columns[i], what);
        }
    }
    return complete;
}

} // namespace TableImport

// One element per data row; rows whose first cell is missing, empty or a comment are skipped.
template <typename E>
std::vector<E> ImportEntityList(const DataTable& sheet, ImportReport& report) {
    std::vector<std::string> columns = TableImport::HeaderColumns(sheet);
    if (!TableImport::CheckHeader<E>(sheet, columns, report)) {
        columns.clear();
        for (const FieldInfo<E>& field : E::Fields()) {
            columns.push_back(field.Name);
        }
    }
    std::vector<E> list;
    for (int i = 1; i < sheet.RowsCount(); ++i) {
        const DataRow& row = *sheet.GetRow(i);
        if (TableImport::IsBlankOrComment(row.GetCell(0))) {
            continue;
        }
        list.push_back(TableImport::ElementFromRow<E>(sheet, row, columns, report));
    }
    return list;
}

// Writes a workbook into `target` by field name: list fields from the sheets named like them,
// record fields in place, the type's own fields from its constants sheet. Returns the number of
// sheets applied (nested records included); a target that got more than one is told OnParsed().
template <typename T>
int ImportValues(T& target, const Workbook& book, ImportReport& report) {
    int count = 0;
    for (const FieldInfo<T>& field : T::Fields()) {
        if (field.IsValueType || field.IsSkipped) {
            continue;
        }
        const DataTable* sheet = book.GetTable(field.Name);
        if (sheet == nullptr && !field.SheetName.empty()) {
            sheet = book.GetTable(field.SheetName);
        }
        if (sheet == nullptr) {
            if (field.ImportNested) {
                count += field.ImportNested(target, book, nullptr, report);
            }
            continue;
        }
        if (field.IsList && field.ImportSheet) {
            count += field.ImportSheet(target, book, sheet, report);
        }
    }
    int constants = 0;
    if constexpr (HasTableSheetName<T>) {
        if (const DataTable* sheet = book.GetTable(std::string(T::TABLE_SHEET_NAME))) {
            constants = 1;
            std::vector<ConstantsPair> pairs = ImportEntityList<ConstantsPair>(*sheet, report);
            int rowIndex = 0;
            for (const ConstantsPair& pair : pairs) {
                // Rows of the list line up with the sheet's non-blank data rows.
                const DataRow* row = nullptr;
                while (row == nullptr && ++rowIndex < sheet->RowsCount()) {
                    const DataRow* candidate = sheet->GetRow(rowIndex);
                    if (!TableImport::IsBlankOrComment(candidate->GetCell(0))) {
                        row = candidate;
                    }
                }
                const FieldInfo<T>* field = FindField(T::Fields(), pair.key);
                if (field == nullptr || !field->SetText) {
                    const std::string what = fmt::format("unknown constant \"{}\"", pair.key);
                    Log::Warning("{} {}", row != nullptr ? row->ToString() : sheet->Name, what);
                    report.Add(sheet, row, row != nullptr ? row->GetCell(0) : nullptr, "key", what);
                    continue;
                }
                const CellContext context{&report, sheet, row, row != nullptr ? row->GetCell(1) : nullptr, pair.key};
                field->SetText(target, pair.value, context);
            }
        }
    }
    if constexpr (TakesParsedNotification<T>) {
        if (count + constants > 1) {
            target.OnParsed();
        }
    }
    return count + constants;
}

// Sets the field `name` of `target` from `text`; an empty name or an unknown field changes nothing.
template <typename T>
void ApplyValueToObject(T& target, const std::string& name, std::string_view text) {
    if (name.empty()) {
        return;
    }
    const FieldInfo<T>* field = FindField(T::Fields(), name);
    if (field != nullptr && field->SetText) {
        field->SetText(target, text, CellContext{});
    }
}

// Each pair sets the field named by its key.
template <typename T>
void ApplyValuesToObject(const std::vector<ConstantsPair>& pairs, T& target) {
    for (const ConstantsPair& pair : pairs) {
        ApplyValueToObject(target, pair.key, pair.value);
    }
}

// The float is turned into text first.
template <typename T>
void ApplyValuesToObject(const std::vector<StringFloatPair>& pairs, T& target) {
    for (const StringFloatPair& pair : pairs) {
        ApplyValueToObject(target, pair.key, fmt::format("{}", pair.value));
    }
}

// Keys must run from 0 or from 1; a missing 0 is put in front.
std::vector<float> ToFloatArray(const std::vector<ByteFloatPair>& pairs);
// The first value per key wins.
std::map<std::string, float> ToDictionary(const std::vector<StringFloatPair>& pairs);

} // namespace maskfire
