#pragma once

#include "framework/import/Workbook.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

// Reads exported sheets (one text file per sheet) into a workbook. No quoting: the separator
// always splits. Comment rows and columns (first cell / header cell beginning with "#") are removed.
class CSVReader {
public:
    // None, with `error` naming the file, when a file cannot be read.
    static std::unique_ptr<Workbook> ParseCSV(const std::string& workbookName,
                                              const std::vector<std::filesystem::path>& files, char valuesSeparator,
                                              std::string& error);

    // Splits one file's text into rows (LF, CRLF or a lone CR end a line; a final line end adds no row).
    static std::unique_ptr<DataTable> ParseTable(const std::string& name, const std::string& text,
                                                 char valuesSeparator);

    // Every "*.<extension>" file of a folder, sorted by name, as one tab-separated workbook named
    // after the folder. None, with `error`, when the folder or a file cannot be read.
    static std::unique_ptr<Workbook> ReadFolder(const std::filesystem::path& folder, const std::string& extension,
                                                std::string& error);
};

} // namespace maskfire
