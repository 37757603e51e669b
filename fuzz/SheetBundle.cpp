/*
 * Cuts one text into named sheets at its mark lines, sorts them by name and parses each into a
 * table of a new workbook.
 */
#include "fuzz/SheetBundle.h"

#include "framework/import/CSVReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace maskfire {

std::unique_ptr<Workbook> ReadSheetBundle(const std::string& workbookName, std::string_view bundle) {
    std::vector<std::pair<std::string, std::string>> sheets;
    size_t start = 0;
    while (start < bundle.size()) {
        size_t end = bundle.find('\n', start);
        // One past the newline, or the end of the text, so the loop always advances and the line
        // keeps its newline. For "@@ a\nx" the first line is 5 characters and next is 5.
        const size_t next = end == std::string_view::npos ? bundle.size() : end + 1;
        const std::string_view line = bundle.substr(start, next - start);
        if (line.starts_with(SHEET_BUNDLE_MARK)) {
            std::string_view name = line.substr(SHEET_BUNDLE_MARK.size());
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
                name.remove_suffix(1);
            }
            sheets.emplace_back(std::string(name), std::string());
        } else if (!sheets.empty()) {
            sheets.back().second.append(line);
        }
        start = next;
    }
    // Stable, so sheets that share a name keep their order in the input.
    std::stable_sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto workbook = std::make_unique<Workbook>(workbookName);
    for (const auto& [name, text] : sheets) {
        auto table = CSVReader::ParseTable(name, text, '\t');
        table->Path = name + ".tsv";
        // The workbook lives on the heap, so this pointer still holds after the unique_ptr is
        // returned.
        table->Owner = workbook.get();
        workbook->Tables.push_back(std::move(table));
    }
    return workbook;
}

} // namespace maskfire
