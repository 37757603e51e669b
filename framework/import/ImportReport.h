#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace maskfire {

class DataCell;
class DataRow;
class DataTable;

// One problem found while importing a table: where it is (file, 1-based line and column, the
// column's header) and what is wrong.
struct ImportIssue {
    std::filesystem::path File;
    std::string Table;
    int Line = 0;   // 0: the whole table
    int Column = 0; // 0: the whole row
    std::string Header;
    std::string What;
    bool Warning = false; // the import falls back soundly: reported, but no reason to refuse the content

    std::string ToString() const;
};

// Collects the problems of one import. The import still goes on with default values; the
// content check turns every issue into an error.
class ImportReport {
public:
    std::vector<ImportIssue> Issues;

    void Add(const DataTable* table, const DataRow* row, const DataCell* cell, std::string header, std::string what);
    void AddTable(const DataTable& table, std::string what) { Add(&table, nullptr, nullptr, {}, std::move(what)); }
    bool Empty() const { return Issues.empty(); }
};

} // namespace maskfire
