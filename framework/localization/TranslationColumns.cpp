/*
 * Rebuilds a localization sheet so that the token comes first and the translations follow in the
 * numeric order of Language. One pass over the header records where each language sits, then the
 * sheet is rearranged and its header rewritten. Problems are reported before the rearranging,
 * while the header's cells still stand where they were read.
 */
#include "framework/localization/TranslationColumns.h"

#include "framework/import/EntityConverter.h"
#include "framework/import/ImportReport.h"
#include "framework/import/Workbook.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <array>

namespace maskfire {
namespace {

constexpr const char* TOKEN_COLUMN = "Token";
constexpr const char* FIRST_TRANSLATION_COLUMN = "Translations";

// Ru answers to two headers, so a sheet with both counts as having a repeated column.
std::optional<Language> ColumnLanguage(std::string_view name) {
    if (EntityConverter::EqualsIgnoreCase(name, FIRST_TRANSLATION_COLUMN)) {
        return Language::Ru;
    }
    for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
        const auto language = static_cast<Language>(i);
        if (EntityConverter::EqualsIgnoreCase(name, EnumTools::Name(language))) {
            return language;
        }
    }
    return std::nullopt;
}

void Warn(ImportReport& report, const DataTable& sheet, const DataRow& header, const DataCell* cell,
          const std::string& column, const std::string& what) {
    Log::Warning("{} {}", sheet.Path.empty() ? sheet.Name : sheet.Path.string(), what);
    report.Add(&sheet, &header, cell, column, what);
    // Marks the issue just added, so nothing may be added to the report in between.
    report.Issues.back().Warning = true;
}

} // namespace

std::vector<Language> ArrangeTranslationColumns(DataTable& sheet, ImportReport& report) {
    const DataRow* header = sheet.GetRow(0);
    // The token header must match exactly, case included, unlike the language names.
    if (header == nullptr || header->CellsCount() == 0 || header->GetCell(0)->RawData() != TOKEN_COLUMN) {
        return {};
    }
    // Source position of each language's column; -1 where the sheet has none.
    std::array<int, LANGUAGE_COUNT> source;
    source.fill(-1);
    for (int c = 1; c < header->CellsCount(); ++c) {
        const DataCell* cell = header->GetCell(c);
        if (cell->RawData().empty()) {
            break; // the header ends at its first empty cell
        }
        const std::optional<Language> language = ColumnLanguage(cell->RawData());
        if (!language) {
            Warn(report, sheet, *header, cell, cell->RawData(),
                 fmt::format("unknown column \"{}\" is not read", cell->RawData()));
            continue;
        }
        // A reference into source, so the assignment below records the column and the first one
        // found wins.
        int& position = source[static_cast<size_t>(*language)];
        if (position >= 0) {
            Warn(report, sheet, *header, cell, cell->RawData(),
                 fmt::format("a second {} column is not read", EnumTools::Name(*language)));
            continue;
        }
        position = c;
    }
    std::vector<Language> missing;
    // With Ru as value 0, a header of Token, En, Ru gives source[Ru] = 2, so order begins 0, 2. A
    // missing language contributes -1.
    std::vector<int> order{0};
    for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
        order.push_back(source[static_cast<size_t>(i)]);
        if (source[static_cast<size_t>(i)] < 0) {
            const auto language = static_cast<Language>(i);
            missing.push_back(language);
            const std::string name(EnumTools::Name(language));
            Warn(report, sheet, *header, nullptr, name,
                 fmt::format("no \"{}\" column; {} texts fall back to their tokens", name, name));
        }
    }
    sheet.ArrangeColumns(order);
    // The header now reads as the import expects: the token, then one column per language.
    std::vector<std::string> names{TOKEN_COLUMN, FIRST_TRANSLATION_COLUMN};
    // Value 0 is already named above, which relies on Ru being 0, as ColumnLanguage maps that name
    // to Ru.
    for (int32_t i = 1; i < LANGUAGE_COUNT; ++i) {
        names.emplace_back(EnumTools::Name(static_cast<Language>(i)));
    }
    sheet.RenameHeader(names);
    return missing;
}

} // namespace maskfire
