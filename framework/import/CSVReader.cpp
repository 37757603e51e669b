/*
 * Turns separated text files into a workbook with one table per file. ReadFolder collects and
 * sorts the paths, ParseCSV loads each file whole, and ParseTable cuts the text into lines and
 * cells. The first file that fails ends the import: the caller gets null and a message, not a
 * partial workbook.
 */
#include "framework/import/CSVReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace maskfire {
namespace {

// Keeps empty cells: "a;b;" split at ";" gives "a", "b" and "", and an empty line gives one empty
// cell.
std::vector<std::string> SplitLine(const std::string& line, char separator) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(separator, start);
        if (end == std::string::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::unique_ptr<DataTable> CSVReader::ParseTable(const std::string& name, const std::string& text,
                                                 char valuesSeparator) {
    auto table = std::make_unique<DataTable>(name);
    // Spreadsheets often start a UTF-8 file with a byte-order mark; it is no part of the first cell.
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    size_t start = std::string_view(text).starts_with(BOM) ? BOM.size() : 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        table->AddRow(std::make_unique<DataRow>(SplitLine(line, valuesSeparator)));
        if (end == std::string::npos) {
            break;
        }
        // Steps over CRLF as one line end: in "a\r\nb" the CR is at 1, so the next line starts at
        // 3, with no empty row between.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    table->ClearCommentRows();
    table->ClearCommentColumns();
    return table;
}

std::unique_ptr<Workbook> CSVReader::ParseCSV(const std::string& workbookName,
                                              const std::vector<std::filesystem::path>& files, char valuesSeparator,
                                              std::string& error) {
    auto workbook = std::make_unique<Workbook>(workbookName);
    for (const std::filesystem::path& file : files) {
        // Binary mode leaves the line ends as they are in the file; ParseTable handles each kind.
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            error = file.string() + ": cannot be read";
            return nullptr;
        }
        std::ostringstream text;
        text << stream.rdbuf();
        // An empty file sets a failure flag on the text stream only, so it passes this check and
        // becomes a table without rows.
        if (stream.bad()) {
            error = file.string() + ": cannot be read";
            return nullptr;
        }
        auto table = ParseTable(file.stem().string(), text.str(), valuesSeparator);
        table->Path = file;
        // A plain back pointer: it stays valid when the workbook is returned, because moving the
        // unique_ptr does not move the Workbook.
        table->Owner = workbook.get();
        workbook->Tables.push_back(std::move(table));
    }
    return workbook;
}

std::unique_ptr<Workbook> CSVReader::ReadFolder(const std::filesystem::path& folder, const std::string& extension,
                                                std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        error = "Directory \"" + folder.string() + "\" not found";
        return nullptr;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        if (entry.is_regular_file() && entry.path().extension() == "." + extension) {
            files.push_back(entry.path());
        }
    }
    // A folder that cannot be opened yields an end iterator, so the loop is skipped and the error
    // surfaces here.
    if (code) {
        error = folder.string() + ": " + code.message();
        return nullptr;
    }
    // Directory order is unspecified; sorting keeps the table order stable.
    std::sort(files.begin(), files.end());
    return ParseCSV(folder.filename().string(), files, '\t', error);
}

} // namespace maskfire
