// The session a protocol front end holds: a batch answered statement by statement.

#include <gtest/gtest.h>

#include "SimFixture.h"

namespace {

using namespace simtest;

// Ten lines give ten statement entries, one per line, with the IF and its UPDATE counted as one;
// rowCount is -1 wherever the server gives no count. The two-row INSERT gives 2 and the duplicate
// id 1 gives -1. The UPDATE meets only id 2 and gives 1, and the SELECT returns both rows, so 2.
TEST_F(Sim, ABatchAnswersStatementByStatementWithCountsWhereTheServerGivesThem) {
    // The session starts in master; the USE in the batch moves it, which is what database()
    // reports afterwards.
    auto session = server.openClientSession("master");
    const auto out = session->run(
        "CREATE DATABASE Club\nUSE Club\nSET XACT_ABORT OFF\n"
        "CREATE TABLE t (id int NOT NULL PRIMARY KEY, name nvarchar(20) NULL, amount "
        "decimal(9,2))\n"
        "INSERT INTO t VALUES (1, N'Jürgen', 1.50), (2, N'€ – x', NULL)\n"
        "INSERT INTO t VALUES (1, N'again', 0)\n"
        "PRINT 'half way'\n"
        "IF 1 = 1 UPDATE t SET amount = 2 WHERE id = 2\n"
        "SELECT id, name, amount, CAST(id AS varchar(5)) AS c, id + 1 AS n FROM t ORDER BY id\n"
        "DECLARE @x int\n");
    EXPECT_EQ(session->database(), "Club");
    ASSERT_EQ(out.statements.size(), 10u);
    std::vector<long long> counts;
    for (const auto& s : out.statements) counts.push_back(s.rowCount);
    // The failing INSERT has no count; DDL, USE, SET, PRINT and DECLARE have none.
    EXPECT_EQ(counts, (std::vector<long long>{-1, -1, -1, -1, 2, -1, -1, 1, 2, -1}));
    // Index 5 is the INSERT repeating id 1. With XACT_ABORT OFF the batch goes on after it, so
    // PRINT and the later statements still report. The failure arrives as two diagnostics, in this
    // order.
    const auto& failed = out.statements[5];
    ASSERT_EQ(failed.errors.size(), 2u);
    EXPECT_EQ(failed.errors[0].nativeError, 2627);
    EXPECT_EQ(failed.errors[1].nativeError, 3621);
    // PRINT text lands in the statement's messages, not among its errors.
    EXPECT_EQ(out.statements[6].messages, std::vector<std::string>{"half way"});

    // Result sets sit in one list for the whole batch; a statement points into it through
    // firstResult and resultCount.
    const auto& select = out.statements[8];
    ASSERT_EQ(select.resultCount, 1u);
    const norvan::sim::ResultSet& rs = out.results[select.firstResult];
    ASSERT_EQ(rs.declared.size(), 5u);
    // Declared types come from the column definitions and from CAST.
    EXPECT_EQ(rs.declared[1]->declaration(), "nvarchar(20)");
    EXPECT_EQ(rs.declared[2]->declaration(), "decimal(9,2)");
    EXPECT_EQ(rs.declared[3]->declaration(), "varchar(5)");
    // A computed column such as id + 1 gets a null pointer.
    EXPECT_FALSE(rs.declared[4]);  // only the values tell
    // Row 1 is id 2 because of the ORDER BY; the nvarchar text with € and an en dash comes back
    // unchanged.
    EXPECT_EQ(rs.rows[1][1].s, "€ – x");
}

TEST_F(Sim, ABatchThatDoesNotCompileHasNoStatementsAndSessionsEndTheirTransactions) {
    server.runScript("CREATE DATABASE Club\nGO\nUSE Club\nCREATE TABLE t (id int)\n");
    {
        auto session = server.openClientSession("Club");
        // A batch that does not parse runs nothing, so the statement list stays empty. Its errors
        // sit on the batch result itself, which the second run reads.
        EXPECT_TRUE(session->run("SELEC 1").statements.empty());
        EXPECT_FALSE(session->run("SELEC 1").errors.empty());
        // The transaction is still open when the session goes out of scope at the closing brace.
        session->run("BEGIN TRANSACTION\nINSERT INTO t VALUES (1)");
    }
    // The count is 0 because ending the session rolled back its open transaction, and the inserted
    // row with it.
    EXPECT_EQ(server.query("Club", "SELECT COUNT(*) AS n FROM t").text(0, "n"), "0");
    // An unknown database makes openClientSession throw instead of returning a session.
    EXPECT_THROW(server.openClientSession("Missing"), Error);
}

TEST_F(Sim, TextSizeIsTakenOnlyAtTheLargestThatDriversSet) {
    auto session = server.openClientSession("master");
    // Only this largest value is accepted. Any other size comes back as one error carrying the
    // unsupported marker, rather than as a thrown failure.
    EXPECT_TRUE(session->run("SET TEXTSIZE 2147483647").errors.empty());
    const auto smaller = session->run("SET TEXTSIZE 4096").errors;
    ASSERT_EQ(smaller.size(), 1u);
    EXPECT_NE(smaller[0].message.find("Simulated server: unsupported"), std::string::npos);
}

}  // namespace
