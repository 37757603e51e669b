/*
 * In-memory model of a workbook: it owns tables, which own rows, which own cells, with raw
 * pointers leading back up. Those back pointers and the stored Index values let ToString name a
 * place in the source even after rows or columns were removed or rearranged. Lookups return null
 * when nothing matches.
 */
#include "framework/import/Workbook.h"

#include <fmt/format.h>

namespace maskfire {

std::string DataCell::ToString() const {
    if (Row == nullptr) {
        return fmt::format("(::?:{})", Index);
    }
    std::string text = Row->ToString();
    // Inserts before the closing parenthesis: "(book:items:4)" with Index 2 becomes
    // "(book:items:4:2)".
    text.insert(text.size() - 1, fmt::format(":{}", Index));
    return text;
}

DataRow::DataRow(std::vector<std::string> cells) {
    _cells.reserve(cells.size());
    for (std::string& text : cells) {
        DataCell cell(std::move(text));
        cell.Index = static_cast<int>(_cells.size());
        // The cell points at this very object, which is one reason rows are not copyable and are
        // held by unique_ptr: their address must not change.
        cell.Row = this;
        _cells.push_back(std::move(cell));
    }
}

const DataCell* DataRow::GetCell(int index) const {
    if (index < 0 || index >= CellsCount()) {
        return nullptr;
    }
    return &_cells[static_cast<size_t>(index)];
}

int DataRow::GetCommentCellIndex() const {
    for (size_t i = 0; i < _cells.size(); ++i) {
        if (_cells[i].IsComment()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DataRow::RemoveCellAt(int index) {
    if (index < 0 || index >= CellsCount()) {
        return;
    }
    // Cells to the right move left but keep their Index, so position and Index differ from here
    // on.
    _cells.erase(_cells.begin() + index);
}

void DataRow::ArrangeCells(const std::vector<int>& sources) {
    std::vector<DataCell> arranged;
    arranged.reserve(sources.size());
    for (const int source : sources) {
        if (source >= 0 && source < CellsCount()) {
            // Copies rather than moves, so one source may be listed twice. On cells a, b, c the
            // sources {2, -1, 0} give c, an empty cell, a.
            arranged.push_back(_cells[static_cast<size_t>(source)]);
        } else {
            DataCell empty{std::string()};
            empty.Index = -1;
            arranged.push_back(std::move(empty));
        }
        arranged.back().Row = this;
    }
    _cells = std::move(arranged);
}

std::string DataRow::ToString() const {
    const std::string workbook = Table != nullptr && Table->Owner != nullptr ? Table->Owner->Name : "";
    const std::string table = Table != nullptr ? Table->Name : "";
    return fmt::format("({}:{}:{})", workbook, table, Index);
}

void DataTable::AddRow(std::unique_ptr<DataRow> row) {
    row->Table = this;
    _rows.push_back(std::move(row));
    _rows.back()->Index = RowsCount() - 1;
}

const DataRow* DataTable::GetRow(int index) const {
    if (index < 0 || index >= RowsCount()) {
        return nullptr;
    }
    return _rows[static_cast<size_t>(index)].get();
}

void DataTable::ClearCommentRows() {
    // Besides having no data rows to clear, an empty table would make size() - 1 wrap around
    // below.
    if (RowsCount() < 2) {
        return;
    }
    // Runs from the back so that an erase shifts only rows already checked, and stops at 1 to
    // spare the header. The remaining rows keep their Index.
    for (size_t i = _rows.size() - 1; i >= 1; --i) {
        const DataRow& row = *_rows[i];
        if (row.CellsCount() > 0 && row.Cells().front().IsComment()) {
            _rows.erase(_rows.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void DataTable::ClearCommentColumns() {
    if (RowsCount() < 2) {
        return;
    }
    // The header is searched again after each removal because the positions have shifted; the loop
    // ends when GetCommentCellIndex returns -1.
    for (int c = _rows.front()->GetCommentCellIndex(); c >= 0; c = _rows.front()->GetCommentCellIndex()) {
        for (const auto& row : _rows) {
            row->RemoveCellAt(c); // shorter rows are left alone
        }
    }
}

void DataTable::ArrangeColumns(const std::vector<int>& sources) {
    for (const auto& row : _rows) {
        row->ArrangeCells(sources);
    }
}

void DataTable::RenameHeader(const std::vector<std::string>& names) {
    if (_rows.empty()) {
        return;
    }
    // The new cells are numbered from 0 by their place in `names`. The old header is destroyed on
    // assignment, so pointers to it or its cells become invalid.
    auto header = std::make_unique<DataRow>(names);
    header->Index = _rows.front()->Index;
    header->Table = this;
    _rows.front() = std::move(header);
}

const DataTable* Workbook::GetTable(const std::string& name) const {
    for (const auto& table : Tables) {
        if (table->Name == name) {
            return table.get();
        }
    }
    return nullptr;
}

} // namespace maskfire
