#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

class DataRow;
class DataTable;
class Workbook;

// One cell of a sheet: the text exactly as split from its line.
class DataCell {
public:
    explicit DataCell(std::string rawData) : _rawData(std::move(rawData)) {}

    int Index = 0; // position in its row when the row was built; never renumbered
    DataRow* Row = nullptr;

    const std::string& RawData() const { return _rawData; }
    bool IsComment() const { return !_rawData.empty() && _rawData.front() == '#'; }
    // "(workbook:table:row:cell)"
    std::string ToString() const;

private:
    std::string _rawData;
};

class DataRow {
public:
    explicit DataRow(std::vector<std::string> cells);
    DataRow(const DataRow&) = delete;
    DataRow& operator=(const DataRow&) = delete;

    int Index = 0; // position in its table when it was added (the line number - 1)
    DataTable* Table = nullptr;

    const std::vector<DataCell>& Cells() const { return _cells; }
    int CellsCount() const { return static_cast<int>(_cells.size()); }
    // None when `index` is negative or not below the count.
    const DataCell* GetCell(int index) const;
    int GetCommentCellIndex() const;
    void RemoveCellAt(int index);
    // Rebuilds the row from the cells at `sources`, in that order: an empty cell (Index -1) for
    // -1 or a position past the row's end. Cells keep their Index, so messages name the file's
    // column.
    void ArrangeCells(const std::vector<int>& sources);
    // "(workbook:table:row)"
    std::string ToString() const;

private:
    std::vector<DataCell> _cells;
};

class DataTable {
public:
    explicit DataTable(std::string name) : Name(std::move(name)) {}
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    std::string Name;           // the file name without its extension
    std::filesystem::path Path; // the file it was read from, for messages
    Workbook* Owner = nullptr;

    const std::vector<std::unique_ptr<DataRow>>& Rows() const { return _rows; }
    int RowsCount() const { return static_cast<int>(_rows.size()); }
    void AddRow(std::unique_ptr<DataRow> row);
    const DataRow* GetRow(int index) const;
    // Data rows (never the header) whose first cell begins with "#".
    void ClearCommentRows();
    // Columns whose header cell begins with "#".
    void ClearCommentColumns();
    // Every row rebuilt with DataRow::ArrangeCells.
    void ArrangeColumns(const std::vector<int>& sources);
    // The header row's texts replaced by `names` (same line).
    void RenameHeader(const std::vector<std::string>& names);

private:
    std::vector<std::unique_ptr<DataRow>> _rows;
};

// A spreadsheet: one table per exported sheet.
class Workbook {
public:
    explicit Workbook(std::string name) : Name(std::move(name)) {}
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    std::string Name;
    std::vector<std::unique_ptr<DataTable>> Tables;

    // The first table of that name, or none.
    const DataTable* GetTable(const std::string& name) const;
};

} // namespace maskfire
