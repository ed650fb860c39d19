// The database-interface conformance suite over unixODBC and Debian's SQLite
// ODBC driver ("SQLite3" in /etc/odbcinst.ini), on a fresh file per test.

#include <unistd.h>

#include <filesystem>

#include "ConnectionConformance.h"
#include "db/odbc/OdbcConnection.h"

namespace norvan::db::conformance {
namespace {

std::string freshSqliteDatabase() {
    static int counter = 0;
    auto dir =
        std::filesystem::temp_directory_path() / ("norvan-odbc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / ("t" + std::to_string(++counter) + ".db");
    std::filesystem::remove(file);
    return "Driver=SQLite3;Database=" + file.string() + ";";
}

INSTANTIATE_TEST_SUITE_P(SqliteOdbc, ConnectionConformance,
                         ::testing::Values(ConformanceTarget{
                             "SqliteOdbc", odbc::odbcConnectionFactory(), freshSqliteDatabase,
                             "Driver=SQLite3;Database=/nonexistent-norvan-dir/x.db;",
                             false /* the SQLite driver refuses a second statement in one call */}),
                         [](const auto& target) { return target.param.name; });

}  // namespace
}  // namespace norvan::db::conformance
