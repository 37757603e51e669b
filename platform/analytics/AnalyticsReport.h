#pragma once

#include <filesystem>
#include <ostream>

namespace maskfire {

// `maskfire analytics-report`: the number of stored events per client and event name, then every
// event in the order it was stored with its parameters, from
// `<dataDir>/analytics.sqlite3`. Returns the process exit code (0, or 1 when the store can't
// be read).
int RunAnalyticsReport(const std::filesystem::path& dataDir, std::ostream& out);

} // namespace maskfire
