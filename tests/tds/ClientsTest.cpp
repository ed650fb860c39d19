// Clients nobody here wrote against the endpoint, in process: the program's own ODBC layer
// (unixODBC and FreeTDS, as in production), FreeTDS's tsql and unixODBC's isql log in, read
// rows with umlauts, "€" and an en dash, see a failing statement's number and message and a
// row count; a wrong password and an unknown database are refused as SQL Server refuses them.

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "../TempDir.h"
#include "../db/FreeTdsInstalled.h"
#include "db/odbc/OdbcConnection.h"
#include "tds/Endpoint.h"

namespace {

using namespace norvan;

const char* const kSetup = R"(CREATE DATABASE Club
GO
USE Club
CREATE TABLE Person (id int NOT NULL PRIMARY KEY, name nvarchar(40) NULL, city varchar(30) NULL,
    fee decimal(9,2) NULL, note ntext NULL, memo nvarchar(max) NULL)
INSERT INTO Person VALUES (1, N'Jürgen Müller', 'Köln – Süd', 12.50, N'€ 5 – ntext', N'lang – €')
INSERT INTO Person (id) VALUES (2)
)";

class Clients : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!db::testing::freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
        server.runScript(kSetup);
        endpoint =
            std::make_unique<tds::Endpoint>(server, tds::EndpointOptions{0, "sa", "ge;heim"});
    }

    std::unique_ptr<db::odbc::OdbcConnection> connect(const std::string& password = "{ge;heim}",
                                                      const std::string& database = "Club") {
        db::odbc::OdbcOptions options;
        options.driver = "FreeTDS";
        options.loginTimeoutSeconds = 5;
        auto c = std::make_unique<db::odbc::OdbcConnection>(options);
        c->open("Provider=SQLOLEDB.1;Password=" + password + ";User ID=sa;Initial Catalog=" +
                database + ";Data Source=127.0.0.1," + std::to_string(endpoint->port()) + ";");
        return c;
    }

    /// Runs a client program (a fixed command of the test's) with `input`; its whole output.
    std::string run(const std::string& command, const std::string& input) {
        const auto in = dir.write("input.txt", input);
        std::string out;
        FILE* p = ::popen((command + " < " + in.string() + " 2>&1").c_str(), "r");
        if (!p) return out;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        ::pclose(p);
        return out;
    }

    sim::Server server;
    std::unique_ptr<tds::Endpoint> endpoint;
    norvan::testing::TempDir dir;
};

TEST_F(Clients, TheOdbcLayerReadsRowsWithTheirTextsIntact) {
    auto c = connect();
    const db::Rows rows =
        c->query("SELECT id, name, city, fee, note, memo FROM Person ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.text(0, "name"), "Jürgen Müller");
    EXPECT_EQ(rows.text(0, "city"), "Köln – Süd");
    EXPECT_EQ(rows.text(0, "fee"), "12.50");
    EXPECT_EQ(rows.text(0, "note"), "€ 5 – ntext");
    EXPECT_EQ(rows.text(0, "memo"), "lang – €");
    EXPECT_FALSE(rows.value(1, "name"));
    EXPECT_EQ(rows.columns[0].type, db::ColumnType::Integer);
    EXPECT_EQ(rows.columns[3].type, db::ColumnType::Decimal);
    // Texts go to the server intact too.
    c->execute("INSERT INTO Person (id, name) VALUES (3, N'€ – ä')");
    EXPECT_EQ(server.query("Club", "SELECT name FROM Person WHERE id = 3").text(0, "name"),
              "€ – ä");
}

TEST_F(Clients, TheOdbcLayerGetsEveryErrorOfABatchWithItsNumber) {
    auto c = connect();
    try {
        c->execute(
            "INSERT INTO Person (id) VALUES (1)\nINSERT INTO Person (id) VALUES (4)\n"
            "SELECT * FROM Missing");
        FAIL() << "no error";
    } catch (const db::Error& e) {
        std::vector<long> numbers;
        for (const auto& d : e.diagnostics()) numbers.push_back(d.nativeError);
        EXPECT_EQ(numbers, (std::vector<long>{2627, 3621, 208}));
        EXPECT_EQ(e.diagnostics()[2].message, "Invalid object name 'Missing'.");
    }
    // The statement between the failures ran.
    EXPECT_EQ(server.query("Club", "SELECT COUNT(*) AS n FROM Person").text(0, "n"), "3");
}

TEST_F(Clients, BoundParametersArriveAsTheirValues) {
    server.runScript(
        "USE Club\nCREATE TABLE Bound (id bigint NOT NULL, t nvarchar(max) NULL, f float NULL, "
        "d datetime NULL, s nvarchar(40) NULL)");
    auto c = connect();
    const std::string quoted = "O'Brien – Jürgen's € \"x\" -- /* [y] ?";
    const std::string injection = "x'); DROP TABLE Person; --";
    std::string longText;
    while (longText.size() < 13000) longText += "Ä€–abc ";
    c->execute("INSERT INTO Bound (id, t, f, d, s) VALUES (?, ?, ?, ?, ?)",
               {std::int64_t{-9007199254740993}, quoted, 0.1,
                db::Timestamp{2024, 2, 29, 23, 59, 58}, db::Sensitive{"geheim"}});
    c->execute("INSERT INTO Bound (id, t, f, d, s) VALUES (?, ?, ?, ?, ?)",
               {std::int64_t{2}, longText, db::Param{}, db::Param{}, injection});
    const db::Rows rows = server.query("Club",
                                       "SELECT id, t, CASE WHEN f = 1e-1 THEN 'exact' END AS f, "
                                       "CONVERT(varchar(30), d, 126) AS d, "
                                       "s FROM Bound ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.text(0, "id"), "-9007199254740993");
    EXPECT_EQ(rows.text(0, "t"), quoted);
    EXPECT_EQ(rows.text(0, "f"), "exact");
    EXPECT_EQ(rows.text(0, "d"), "2024-02-29T23:59:58");
    EXPECT_EQ(rows.text(0, "s"), "geheim");
    EXPECT_EQ(rows.text(1, "t"), longText);
    EXPECT_FALSE(rows.value(1, "f"));
    EXPECT_FALSE(rows.value(1, "d"));
    EXPECT_EQ(rows.text(1, "s"), injection);
    // A value compares as a value, in a query too, and a parameter used where the statement
    // also has look-alikes in a string, a comment and a bracketed name stays the only one bound.
    const db::Rows found =
        c->query("SELECT id, '?' AS [?], N'@P1' AS q FROM Bound /* ? */ WHERE s = ? OR t = ?",
                 {injection, quoted});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.text(0, "q"), "@P1");
    EXPECT_EQ(c->query("SELECT COUNT(*) AS n FROM Bound WHERE t = ?", {longText}).text(0, "n"),
              "1");
}

TEST_F(Clients, TransactionsOfABatchAreRolledBackAndCommitted) {
    auto c = connect();
    c->execute("BEGIN TRANSACTION\nINSERT INTO Person (id) VALUES (10)");
    c->execute("INSERT INTO Person (id) VALUES (11)");
    c->execute("ROLLBACK");
    c->execute("BEGIN TRAN INSERT INTO Person (id) VALUES (12) COMMIT");
    // A duplicate key under XACT_ABORT ends the transaction with the batch.
    EXPECT_THROW(c->execute("SET XACT_ABORT ON BEGIN TRAN INSERT INTO Person (id) VALUES (13) "
                            "INSERT INTO Person (id) VALUES (1)"),
                 db::Error);
    c->execute("SET XACT_ABORT OFF");
    EXPECT_EQ(c->query("SELECT @@TRANCOUNT AS n").text(0, "n"), "0");
    EXPECT_EQ(server.query("Club", "SELECT MIN(id) AS lo, MAX(id) AS hi FROM Person WHERE id > 2")
                  .text(0, "hi"),
              "12");
    EXPECT_EQ(server.query("Club", "SELECT COUNT(*) AS n FROM Person WHERE id > 2").text(0, "n"),
              "1");
}

/// A connection through the driver's own calls, for what the program's layer does not do:
/// switching autocommit, cancelling from another thread.
struct DriverConnection {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;

    explicit DriverConnection(int port) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        std::string in = "Driver=FreeTDS;Server=127.0.0.1;Port=" + std::to_string(port) +
                         ";UID=sa;PWD={ge;heim};Database=Club;ClientCharset=UTF-8;";
        if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                                            SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
            throw std::runtime_error("no connection through the driver");
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    }
    ~DriverConnection() {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    /// Runs `sql`, reads past all its results; its SQLSTATE when it fails, "" when not.
    std::string run(const char* sql) {
        SQLRETURN rc =
            SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
        while (SQL_SUCCEEDED(rc)) rc = SQLMoreResults(stmt);
        std::string state;
        if (rc == SQL_ERROR) {
            SQLCHAR s[6] = {};
            SQLINTEGER native = 0;
            SQLSMALLINT length = 0;
            SQLGetDiagRec(SQL_HANDLE_STMT, stmt, 1, s, &native, nullptr, 0, &length);
            state = reinterpret_cast<char*>(s);
        }
        SQLFreeStmt(stmt, SQL_CLOSE);
        return state;
    }
    bool autocommit(bool on) {
        return SQL_SUCCEEDED(SQLSetConnectAttr(
            dbc, SQL_ATTR_AUTOCOMMIT,
            reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0));
    }
};

TEST_F(Clients, AutocommitSwitchedOffAndOnThroughTheDriver) {
    {
        DriverConnection c(endpoint->port());
        EXPECT_TRUE(c.autocommit(false));
        EXPECT_EQ(c.run("INSERT INTO Person (id) VALUES (20)"), "");
        EXPECT_TRUE(SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, c.dbc, SQL_ROLLBACK)));
        EXPECT_EQ(c.run("INSERT INTO Person (id) VALUES (21)"), "");
        EXPECT_TRUE(SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, c.dbc, SQL_COMMIT)));
        EXPECT_EQ(c.run("INSERT INTO Person (id) VALUES (22)"), "");
        EXPECT_TRUE(c.autocommit(true));
        // Nothing lingers: no transaction holds the table (the driver rolled back what was open
        // when autocommit came back on), and what the connection does now stays.
        EXPECT_EQ(
            server.query("Club", "SELECT COUNT(*) AS n FROM Person WHERE id > 2").text(0, "n"),
            "1");
        EXPECT_EQ(c.run("INSERT INTO Person (id) VALUES (23)"), "");
    }
    EXPECT_EQ(server.query("Club", "SELECT id FROM Person WHERE id = 21").size(), 1u);
    EXPECT_EQ(server.query("Club", "SELECT id FROM Person WHERE id = 20").size(), 0u);
    EXPECT_EQ(server.query("Club", "SELECT id FROM Person WHERE id = 23").size(), 1u);
}

TEST_F(Clients, ACancelStopsABatchBetweenItsStatements) {
    server.runScript("USE Club\nCREATE TABLE Numbers (n int NOT NULL)");
    DriverConnection c(endpoint->port());
    // Each round reads the whole table: far longer than the cancel takes to come.
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SQLCancel(c.stmt);
    });
    const std::string state = c.run(
        "WHILE (SELECT COUNT(*) FROM Numbers) < 30000\n"
        "  INSERT INTO Numbers SELECT COUNT(*) FROM Numbers\n"
        "INSERT INTO Person (id) VALUES (30)");
    cancel.join();
    EXPECT_EQ(state, "HY008");
    const db::Rows rows = server.query("Club", "SELECT COUNT(*) AS n FROM Numbers");
    EXPECT_LT(std::stoi(rows.text(0, "n")), 30000);
    EXPECT_EQ(server.query("Club", "SELECT id FROM Person WHERE id = 30").size(), 0u);
    // The connection goes on.
    EXPECT_EQ(c.run("INSERT INTO Person (id) VALUES (31)"), "");
    EXPECT_EQ(server.query("Club", "SELECT id FROM Person WHERE id = 31").size(), 1u);
}

TEST_F(Clients, ColumnsTellWhetherTheyCanHoldNull) {
    DriverConnection c(endpoint->port());
    const auto nullable = [&](const char* sql) {
        std::vector<SQLSMALLINT> out;
        SQLExecDirect(c.stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(c.stmt, &columns);
        for (SQLUSMALLINT k = 1; k <= columns; ++k) {
            SQLSMALLINT type = 0, digits = 0, canBeNull = -1;
            SQLULEN size = 0;
            SQLDescribeCol(c.stmt, k, nullptr, 0, nullptr, &type, &size, &digits, &canBeNull);
            out.push_back(canBeNull);
        }
        SQLFreeStmt(c.stmt, SQL_CLOSE);
        return out;
    };
    const SQLSMALLINT no = SQL_NO_NULLS, yes = SQL_NULLABLE;
    EXPECT_EQ(nullable("SELECT id, name, id + 1 AS n FROM Person"),
              (std::vector<SQLSMALLINT>{no, yes, yes}));
    EXPECT_EQ(nullable("SELECT * FROM Person"),
              (std::vector<SQLSMALLINT>{no, yes, yes, yes, yes, yes}));
    // An outer join, or a UNION arm that may, makes a NOT NULL column nullable.
    EXPECT_EQ(nullable("SELECT q.id FROM Person p LEFT JOIN Person q ON q.id = p.id + 1"),
              (std::vector<SQLSMALLINT>{yes}));
    EXPECT_EQ(nullable("SELECT id FROM Person UNION SELECT NULL"), (std::vector<SQLSMALLINT>{yes}));
}

TEST_F(Clients, AWrongPasswordAndAnUnknownDatabaseAreRefused) {
    struct Case {
        const char* password;
        const char* database;
        long number;
        const char* text;
    };
    for (const Case& k : {Case{"{ge;heim2}", "Club", 18456, "Login failed for user 'sa'."},
                          Case{"{ge;heim}", "Fehlt", 4060,
                               "Cannot open database \"Fehlt\" requested by the login."}}) {
        try {
            connect(k.password, k.database);
            ADD_FAILURE() << "logged in with " << k.password << " to " << k.database;
        } catch (const db::Error& e) {
            bool found = false;
            for (const auto& d : e.diagnostics())
                found = found ||
                        (d.nativeError == k.number && d.message.find(k.text) != std::string::npos);
            EXPECT_TRUE(found) << db::fullMessage(e);
        }
    }
}

TEST_F(Clients, DroppedConnectionsFailTheirNextStatementAndTheEndpointTakesNewOnes) {
    auto c = connect();
    c->execute("INSERT INTO Person (id) VALUES (5)");
    endpoint->dropConnections();
    // FreeTDS 1.3 reports a connection its peer closed while idle as HY000 "Unknown error";
    // what matters here is that the statement fails and does not run.
    EXPECT_THROW(c->execute("INSERT INTO Person (id) VALUES (6)"), db::Error);
    // The state stays; a new connection sees it.
    EXPECT_EQ(connect()->query("SELECT COUNT(*) AS n FROM Person").text(0, "n"), "3");
}

// What a benchmark counts as round trips: one request per statement, whatever its kind, and
// none for the login itself.
TEST_F(Clients, TheEndpointCountsOneRequestPerStatementAndTheLoginsApart) {
    EXPECT_EQ(endpoint->requests(), 0);
    auto c = connect();
    EXPECT_EQ(endpoint->logins(), 1);
    const int afterLogin = endpoint->requests();  // the session's own settings, if any
    c->execute("INSERT INTO Person (id) VALUES (7)");
    c->query("SELECT name FROM Person WHERE id = ?", {std::int64_t{1}});
    EXPECT_THROW(c->execute("SELECT * FROM Missing"), db::Error);
    EXPECT_EQ(endpoint->requests() - afterLogin, 3);
    connect();
    EXPECT_EQ(endpoint->logins(), 2);
}

// The latency is waited before every answer: two statements cannot come back sooner.
TEST_F(Clients, TheEndpointsLatencyDelaysEveryAnswer) {
    tds::EndpointOptions options{0, "sa", "ge;heim"};
    options.latency = std::chrono::milliseconds(30);
    endpoint = std::make_unique<tds::Endpoint>(server, options);
    auto c = connect();
    const auto start = std::chrono::steady_clock::now();
    c->execute("INSERT INTO Person (id) VALUES (8)");
    EXPECT_EQ(c->query("SELECT id FROM Person WHERE id = 8").text(0, "id"), "8");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

TEST_F(Clients, AnApplicationLockIsTheConnectionsAndGoesWithIt) {
    const std::string take =
        "DECLARE @result int; EXEC @result = sp_getapplock @Resource = N'Norvan SQL Update', "
        "@LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; SELECT @result AS "
        "result";
    auto first = connect();
    auto second = connect();
    EXPECT_EQ(first->query(take).text(0, "result"), "0");
    EXPECT_EQ(second->query(take).text(0, "result"), "-1");
    // The endpoint ends the session when it reads the connection's end, on its own thread:
    // the lock is free once it has.
    first.reset();
    std::string code;
    for (int attempt = 0; attempt < 500 && code != "0"; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        code = second->query(take).text(0, "result");
    }
    EXPECT_EQ(code, "0");
}

TEST_F(Clients, TsqlReadsRowsErrorsAndMessages) {
    if (std::system("command -v tsql >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tsql";
    const std::string out = run(
        "tsql -H 127.0.0.1 -p " + std::to_string(endpoint->port()) + " -U sa -P 'ge;heim' -D Club",
        "SELECT name, city FROM Person WHERE id = 1\ngo\n"
        "INSERT INTO Person (id) VALUES (1)\nPRINT 'weiter'\ngo\n"
        "-- the failing statements begin on lines 3 and 6 of this batch\nPRINT 'x'\n"
        "INSERT INTO Person\n  (id) VALUES (1)\nIF 1 = 1\n  SELECT * FROM Missing\ngo\nexit\n");
    EXPECT_NE(out.find("Jürgen Müller\tKöln – Süd"), std::string::npos) << out;
    EXPECT_NE(out.find("(1 row affected)"), std::string::npos) << out;
    EXPECT_NE(out.find("Msg 2627 (severity 14, state 1)"), std::string::npos) << out;
    EXPECT_NE(out.find("weiter"), std::string::npos) << out;
    EXPECT_NE(out.find("Line 3"), std::string::npos) << out;
    EXPECT_NE(out.find("Line 6"), std::string::npos) << out;
    const std::string refused =
        run("tsql -H 127.0.0.1 -p " + std::to_string(endpoint->port()) + " -U sa -P wrong -D Club",
            "exit\n");
    EXPECT_NE(refused.find("Login failed for user 'sa'."), std::string::npos) << refused;
}

TEST_F(Clients, PyodbcReadsRowsErrorsAndRowCounts) {
    // The system's interpreter, where the Debian package installs pyodbc (a python3 earlier on
    // PATH may be another one).
    if (std::system("/usr/bin/python3 -c 'import pyodbc' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no /usr/bin/python3 with pyodbc";
    const std::string script = std::string(NORVAN_SOURCE_DIR) + "/tests/tds/pyodbc_client.py";
    const std::string out = run("NORVAN_TDS_PASSWORD='ge;heim' /usr/bin/python3 '" + script + "' " +
                                    std::to_string(endpoint->port()),
                                "");
    EXPECT_NE(out.find("row: Jürgen Müller | Köln – Süd\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: [42S02] [FreeTDS][SQL Server]Invalid object name 'Missing'. (208)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("rowcount: 2\n"), std::string::npos) << out;
    EXPECT_NE(
        out.find("[FreeTDS][SQL Server]Login failed for user 'sa'. (18456) (SQLDriverConnect)"),
        std::string::npos)
        << out;
}

TEST_F(Clients, IsqlReadsRowsAndRowCounts) {
    if (std::system("command -v isql >/dev/null 2>&1") != 0) GTEST_SKIP() << "no isql";
    const auto ini = dir.write("odbc.ini", "[endpoint]\nDriver=FreeTDS\nServer=127.0.0.1\nPort=" +
                                               std::to_string(endpoint->port()) +
                                               "\nDatabase=Club\nClientCharset=UTF-8\n");
    const std::string out = run("ODBCINI=" + ini.string() + " isql -v endpoint sa 'ge;heim'",
                                "SELECT city FROM Person WHERE id = 1\n"
                                "UPDATE Person SET fee = 1 WHERE id < 10\n"
                                "INSERT INTO Person (id) VALUES (2)\n");
    EXPECT_NE(out.find("Köln – Süd"), std::string::npos) << out;
    EXPECT_NE(out.find("SQLRowCount returns 2"), std::string::npos) << out;
    EXPECT_NE(out.find("Violation of PRIMARY KEY constraint"), std::string::npos) << out;
}

}  // namespace
