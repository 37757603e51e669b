/*
 * Builds import issues from whichever of table, row and cell the caller has, and renders an issue
 * as one line of text that starts with its position.
 */
#include "framework/import/ImportReport.h"

#include "framework/import/Workbook.h"

#include <fmt/format.h>

namespace maskfire {

std::string ImportIssue::ToString() const {
    std::string where = File.empty() ? Table : File.string();
    if (Line > 0) {
        where += fmt::format(":{}", Line);
        if (Column > 0) {
            where += fmt::format(":{}", Column);
        }
    }
    if (!Header.empty()) {
        where += fmt::format(" [{}]", Header);
    }
    return where + (Warning ? ": warning: " : ": ") + What;
}

void ImportReport::Add(const DataTable* table, const DataRow* row, const DataCell* cell, std::string header,
                       std::string what) {
    ImportIssue issue;
    if (table != nullptr) {
        issue.File = table->Path;
        issue.Table = table->Name;
    }
    if (row != nullptr) {
        issue.Line = row->Index + 1;
    }
    if (cell != nullptr) {
        issue.Column = cell->Index + 1;
    }
    issue.Header = std::move(header);
    issue.What = std::move(what);
    Issues.push_back(std::move(issue));
}

} // namespace maskfire
