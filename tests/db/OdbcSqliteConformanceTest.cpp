// The database-interface conformance suite over unixODBC and Debian's SQLite
// ODBC driver ("SQLite3" in /etc/odbcinst.ini), on a fresh file per test; once
// plain and once through the fault and latency decorators, which must change nothing
// while no rule hits.

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "ConnectionConformance.h"
#include "db/FaultConnection.h"
#include "db/LatencyConnection.h"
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

const char* const kUnreachable = "Driver=SQLite3;Database=/nonexistent-norvan-dir/x.db;";

INSTANTIATE_TEST_SUITE_P(
    SqliteOdbc, ConnectionConformance,
    ::testing::Values(
        ConformanceTarget{"SqliteOdbc", odbc::odbcConnectionFactory(), freshSqliteDatabase,
                          kUnreachable,
                          false /* the SQLite driver refuses a second statement in one call */},
        ConformanceTarget{
            "SqliteOdbcDecorated",
            withLatency(withFaults(odbc::odbcConnectionFactory(), std::make_shared<FaultRules>()),
                        std::chrono::microseconds(1)),
            freshSqliteDatabase, kUnreachable, false}),
    [](const auto& target) { return target.param.name; });

TEST(FaultsOverSqliteOdbc, AFaultRaisesAndTheNextStatementRuns) {
    auto rules = std::make_shared<FaultRules>();
    rules->add("insert into t", 1, "Lock request time out period exceeded.");
    auto c = withFaults(odbc::odbcConnectionFactory(), rules)();
    c->open(freshSqliteDatabase());
    c->execute("CREATE TABLE t (id INT)");
    EXPECT_THROW(c->execute("INSERT INTO t (id) VALUES (1)"), Error);
    c->execute("INSERT INTO t (id) VALUES (2)");
    const Rows rows = c->query("SELECT id FROM t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.text(0, "id"), "2");
}

}  // namespace
}  // namespace norvan::db::conformance
