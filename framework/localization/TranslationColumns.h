#pragma once

#include "framework/localization/Language.h"

#include <vector>

namespace maskfire {

class DataTable;
class ImportReport;

// Puts the translation cells of a localization sheet in language order, matching columns by
// their header ("Ru" — or "Translations", the name of the first translation column — "En",
// "De", in any order and case), so a missing or moved column takes no other language's texts.
// A language without a column gets empty cells (its texts fall back to the token) and one
// warning; a repeated or unknown column is dropped with a warning. Returns the languages the
// sheet has no column for. A sheet whose first header cell is not "Token" is left alone.
std::vector<Language> ArrangeTranslationColumns(DataTable& sheet, ImportReport& report);

} // namespace maskfire
