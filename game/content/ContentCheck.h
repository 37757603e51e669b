#pragma once

#include "framework/import/ImportReport.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace maskfire {

// Loads every asset of the content directory the way the game does and lists every problem:
// file, line, column and what is wrong (unreadable cells, unknown or missing columns, an enemy
// type, item, mask or progression the game needs without a configuration, missing translations).
std::vector<ImportIssue> CheckContent(const std::filesystem::path& contentDir);

// `maskfire check-content`: prints one line per problem and a summary; 0 when there is none.
int RunCheckContent(const std::filesystem::path& contentDir, std::ostream& out);

// For start-up: true when the content is sound; otherwise writes the same report to `out` and
// the game must not start.
bool ContentIsPlayable(const std::filesystem::path& contentDir, std::ostream& out);

} // namespace maskfire
