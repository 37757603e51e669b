#pragma once

#include "framework/import/Workbook.h"

#include <memory>
#include <string>
#include <string_view>

namespace maskfire {

// Several sheets of a workbook in one fuzz input, the way a folder of exported sheets is read:
//   @@ <sheet name>
//   <the sheet's lines, tab-separated>
// A line "@@ <name>" starts a sheet; lines before the first are not part of any sheet. Sheets are
// read with the table import's own line splitting and sorted by name, as a folder would be.
std::unique_ptr<Workbook> ReadSheetBundle(const std::string& workbookName, std::string_view bundle);

inline constexpr std::string_view SHEET_BUNDLE_MARK = "@@ ";

} // namespace maskfire
