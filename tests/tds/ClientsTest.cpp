// Clients nobody here wrote against the endpoint, in process: the program's own ODBC layer
// (unixODBC and FreeTDS, as in production), FreeTDS's tsql and unixODBC's isql log in, read
// rows with umlauts, "€" and an en dash, see a failing statement's number and message and a
// row count; a wrong password and an unknown database are refused as SQL Server refuses them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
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
        "INSERT INTO Person (id) VALUES (1)\nPRINT 'weiter'\ngo\nexit\n");
    EXPECT_NE(out.find("Jürgen Müller\tKöln – Süd"), std::string::npos) << out;
    EXPECT_NE(out.find("(1 row affected)"), std::string::npos) << out;
    EXPECT_NE(out.find("Msg 2627 (severity 14, state 1)"), std::string::npos) << out;
    EXPECT_NE(out.find("weiter"), std::string::npos) << out;
    const std::string refused =
        run("tsql -H 127.0.0.1 -p " + std::to_string(endpoint->port()) + " -U sa -P wrong -D Club",
            "exit\n");
    EXPECT_NE(refused.find("Login failed for user 'sa'."), std::string::npos) << refused;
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
