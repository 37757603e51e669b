#pragma once

#include "framework/import/ImportReport.h"
#include "game/content/MapCheck.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace maskfire {

// Loads every asset of the content directory the way the game does and lists every problem:
// file, line, column and what is wrong (unreadable cells, unknown or missing columns, an enemy
// type, item, mask or progression the game needs without a configuration, missing translations).
// `maps` says how far the level maps are checked (MapChecks).
std::vector<ImportIssue> CheckContent(const std::filesystem::path& contentDir,
                                      MapChecks maps = MapChecks::Reachability);

// `maskfire check-content`: prints one line per problem and a summary; 0 when there is none.
int RunCheckContent(const std::filesystem::path& contentDir, std::ostream& out);

// For start-up: true when the content is sound; otherwise writes the same report to `out` and
// the game must not start. Maps are checked as plans only (no bake): reachability is the
// content check's, which CI runs on every change to the content.
bool ContentIsPlayable(const std::filesystem::path& contentDir, std::ostream& out);

} // namespace maskfire
