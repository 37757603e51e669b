/*
 * Prints a text report from the event store, which it opens read-only. The first query gives the
 * counts per client and event name, with a subtotal for each client and a grand total; the second
 * lists the single events by id. Both use the same column widths, which come from the first
 * query's rows.
 */
#include "platform/analytics/AnalyticsReport.h"

#include "platform/analytics/AnalyticsEventStore.h"

#include <fmt/format.h>

#include <string>
#include <system_error>
#include <vector>

namespace maskfire {

int RunAnalyticsReport(const std::filesystem::path& dataDir, std::ostream& out) {
    const std::filesystem::path file = AnalyticsEventStore::FileIn(dataDir);
    std::error_code ec;
    // A run that has not stored anything yet is not an error, so a missing file ends with exit
    // code 0 before SQLite is asked to open it.
    if (!std::filesystem::exists(file, ec)) {
        out << "No analytics events: " << file.string() << " does not exist\n";
        return 0;
    }
    SqliteDatabase db;
    std::string error;
    if (!db.OpenReadOnly(file, error)) {
        out << "Can`t read " << file.string() << ": " << error << "\n";
        return 1;
    }
    SqliteStatement select =
        db.Prepare("SELECT client, name, COUNT(*) FROM events GROUP BY client, name ORDER BY client, name");
    if (!select.Valid()) {
        out << "Can`t read " << file.string() << ": " << db.LastError() << "\n";
        return 1;
    }
    struct Row {
        std::string Client;
        std::string Name;
        int64_t Count = 0;
    };
    std::vector<Row> rows;
    // The smallest widths are the lengths of the headings "client" (6) and "event" (5). A client
    // named "attribution" widens its column to 11. All rows are collected before printing because
    // the widths are known only at the end.
    size_t clientWidth = 6;
    size_t nameWidth = 5;
    int rc = SQLITE_ROW;
    while ((rc = select.Step()) == SQLITE_ROW) {
        rows.push_back({std::string(select.ColumnText(0)), std::string(select.ColumnText(1)), select.ColumnInt(2)});
        clientWidth = std::max(clientWidth, rows.back().Client.size());
        nameWidth = std::max(nameWidth, rows.back().Name.size());
    }
    // Step() ends the loop on the last row and on an error alike; only SQLITE_DONE means the
    // counts are complete.
    if (rc != SQLITE_DONE) {
        out << "Can`t read " << file.string() << ": " << db.LastError() << "\n";
        return 1;
    }
    out << "Analytics events in " << file.string() << "\n";
    out << fmt::format("{:<{}}  {:<{}}  {:>7}\n", "client", clientWidth, "event", nameWidth, "count");
    int64_t total = 0;
    std::string client;
    int64_t clientTotal = 0;
    const auto closeClient = [&] {
        if (!client.empty()) {
            out << fmt::format("{:<{}}  {:<{}}  {:>7}\n", client, clientWidth, "(all)", nameWidth, clientTotal);
        }
    };
    for (const Row& row : rows) {
        // ORDER BY client keeps a client's rows together, so a change of name ends its group. Rows
        // of 3 and 2 for one client give an "(all)" line of 5.
        if (row.Client != client) {
            closeClient();
            client = row.Client;
            clientTotal = 0;
        }
        out << fmt::format("{:<{}}  {:<{}}  {:>7}\n", row.Client, clientWidth, row.Name, nameWidth, row.Count);
        clientTotal += row.Count;
        total += row.Count;
    }
    // The last group has no following row to close it.
    closeClient();
    out << fmt::format("total {}\n", total);

    // Then every event as it was stored, so a run's story can be read in order.
    SqliteStatement inOrder = db.Prepare("SELECT id, client, name, parameters FROM events ORDER BY id");
    if (!inOrder.Valid()) {
        out << "Can`t read " << file.string() << ": " << db.LastError() << "\n";
        return 1;
    }
    out << "in the order they happened:\n";
    while ((rc = inOrder.Step()) == SQLITE_ROW) {
        out << fmt::format("{:>6}  {:<{}}  {:<{}}  {}\n", inOrder.ColumnInt(0), inOrder.ColumnText(1), clientWidth,
                           inOrder.ColumnText(2), nameWidth, inOrder.ColumnText(3));
    }
    // These rows are printed as they are read, so a failure here follows a partly printed list.
    if (rc != SQLITE_DONE) {
        out << "Can`t read " << file.string() << ": " << db.LastError() << "\n";
        return 1;
    }
    return 0;
}

} // namespace maskfire
