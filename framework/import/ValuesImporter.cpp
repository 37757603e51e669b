/*
 * Non-template helpers of the table import: they test cells, read the header and turn imported
 * pairs into arrays or maps. Both array functions make room for index 0 when the first key is not
 * 0, but one appends by row order and the other places by key.
 */
#include "framework/import/ValuesImporter.h"

namespace maskfire {

namespace TableImport {

bool IsBlankOrComment(const DataCell* cell) {
    return cell == nullptr || cell->RawData().empty() || cell->IsComment();
}

std::vector<std::string> HeaderColumns(const DataTable& sheet) {
    std::vector<std::string> columns;
    const DataRow* header = sheet.GetRow(0);
    if (header == nullptr) {
        return columns;
    }
    for (const DataCell& cell : header->Cells()) {
        if (IsBlankOrComment(&cell)) {
            // Stopping instead of skipping keeps columns[i] equal to header cell i, which
            // CheckHeader relies on when it reports a cell.
            break;
        }
        columns.push_back(cell.RawData());
    }
    return columns;
}

} // namespace TableImport

std::vector<float> ImportFloatValues(const DataTable& sheet, ImportReport& report) {
    std::vector<ByteFloatPair> pairs = ImportEntityList<ByteFloatPair>(sheet, report);
    std::vector<float> values;
    if (!pairs.empty() && pairs.front().key != 0) {
        // Rows 1:5 and 2:7 give {0, 5, 7}; later keys are not looked at.
        values.push_back(0.0f);
    }
    for (const ByteFloatPair& pair : pairs) {
        values.push_back(pair.value);
    }
    return values;
}

std::vector<float> ToFloatArray(const std::vector<ByteFloatPair>& pairs) {
    if (pairs.empty()) {
        return {};
    }
    // Keys 1, 2, 9 give length 4: slots 1 and 2 are filled, 9 is dropped and slot 3 stays 0.
    const size_t length = pairs.front().key != 0 ? pairs.size() + 1 : pairs.size();
    std::vector<float> values(length, 0.0f);
    for (const ByteFloatPair& pair : pairs) {
        if (pair.key < values.size()) { // keys that break the run are dropped, not written out of bounds
            values[pair.key] = pair.value;
        }
    }
    return values;
}

std::map<std::string, float> ToDictionary(const std::vector<StringFloatPair>& pairs) {
    std::map<std::string, float> dictionary;
    for (const StringFloatPair& pair : pairs) {
        dictionary.emplace(pair.key, pair.value);
    }
    return dictionary;
}

} // namespace maskfire
