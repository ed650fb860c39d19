#pragma once
// The behaviour every db::Connection must show, as one value-parameterised
// suite. Instantiate it per implementation:
//
//   INSTANTIATE_TEST_SUITE_P(Sqlite, ConnectionConformance,
//       ::testing::Values(ConformanceTarget{...}),
//       [](const auto& target) { return target.param.name; });
//
// The statements are those that both SQLite and SQL Server accept.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "db/Connection.h"

namespace norvan::db::conformance {

struct ConformanceTarget {
    std::string name;                      ///< test-name suffix: letters, digits, '_'
    ConnectionFactory factory;             ///< makes a closed connection
    std::function<std::string()> prepare;  ///< fresh, empty database; returns the string to open
    std::string unreachable;               ///< a connection string whose open must fail
    bool runsBatches = true;               ///< the server runs several statements as one batch
};

inline void PrintTo(const ConformanceTarget& target, std::ostream* out) {
    *out << target.name;
}

class ConnectionConformance : public ::testing::TestWithParam<ConformanceTarget> {
  protected:
    void SetUp() override {
        connectionString_ = GetParam().prepare();
        db_ = GetParam().factory();
        ASSERT_NE(db_, nullptr);
        db_->open(connectionString_);
        ASSERT_TRUE(db_->isOpen());
    }

    void makeTable() { db_->execute("CREATE TABLE cf_person (id INT, name VARCHAR(4000))"); }

    Rows people() { return db_->query("SELECT id, name FROM cf_person ORDER BY id"); }

    std::string connectionString_;
    std::unique_ptr<Connection> db_;
};

// Texts with umlauts, the euro sign and the en dash, which must arrive unchanged.
inline const std::string kUnicodeText = "Grüße – 20 € für Jürgen";

TEST_P(ConnectionConformance, ExecuteAndQueryRoundTripNullAndUnicode) {
    makeTable();
    db_->execute(
        "INSERT INTO cf_person (id, name) VALUES (1, 'M\xC3\xBCller \xE2\x80\x93 5 \xE2\x82\xAC')");
    db_->execute("INSERT INTO cf_person (id, name) VALUES (2, NULL)");
    db_->execute("INSERT INTO cf_person (id, name) VALUES (3, '')");

    Rows rows = people();
    ASSERT_EQ(rows.columns.size(), 2u);
    EXPECT_EQ(rows.columns[0].name, "id");
    EXPECT_EQ(rows.columns[0].type, ColumnType::Integer);
    EXPECT_EQ(rows.columns[1].name, "name");
    EXPECT_EQ(rows.columns[1].type, ColumnType::Text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.value(0, "ID"), Value{"1"});
    EXPECT_EQ(rows.value(0, "name"), Value{"Müller – 5 €"});
    EXPECT_EQ(rows.value(1, "name"), std::nullopt);
    EXPECT_EQ(rows.text(1, "name"), "");
    EXPECT_EQ(rows.value(2, "name"), Value{""});
}

TEST_P(ConnectionConformance, QueryWithoutRowsKeepsItsColumns) {
    makeTable();
    Rows rows = db_->query("SELECT id, name FROM cf_person WHERE id = 42");
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(rows.columns.size(), 2u);
    EXPECT_TRUE(rows.findColumn("NAME").has_value());
    EXPECT_EQ(rows.text(0, "name"), "");
}

TEST_P(ConnectionConformance, BoundParametersCarryEveryKindOfValue) {
    makeTable();
    const std::string insert = "INSERT INTO cf_person (id, name) VALUES (?, ?)";
    db_->execute(insert, {std::int64_t{1}, kUnicodeText});
    db_->execute(insert, {std::int64_t{2}, std::monostate{}});
    db_->execute(insert, {std::int64_t{3}, std::string("O'Hara; DROP TABLE cf_person")});
    const std::string longText = [] {
        std::string t;
        for (int i = 0; i < 700; ++i) t += "äöü€–";  // well past any single read buffer
        return t;
    }();
    db_->execute(insert, {std::int64_t{4}, longText});
    // Masked only where statements are recorded: the server gets the text itself.
    db_->execute(insert, {std::int64_t{5}, Sensitive{"DE02 1203 0000 0000 2020 51 Müller"}});

    Rows rows = people();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.value(0, "name"), Value{kUnicodeText});
    EXPECT_EQ(rows.value(1, "name"), std::nullopt);
    EXPECT_EQ(rows.value(2, "name"), Value{"O'Hara; DROP TABLE cf_person"});
    EXPECT_EQ(rows.value(3, "name"), Value{longText});
    EXPECT_EQ(rows.value(4, "name"), Value{"DE02 1203 0000 0000 2020 51 Müller"});

    Rows found = db_->query("SELECT name FROM cf_person WHERE id = ?", {std::int64_t{3}});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.text(0, "name"), "O'Hara; DROP TABLE cf_person");
}

// A date goes as a timestamp: the 4th of December stays that day whatever order of day
// and month the session reads texts in.
TEST_P(ConnectionConformance, BoundTimestampArrivesAsThatDay) {
    db_->execute("CREATE TABLE cf_event (id INT, at DATETIME)");
    const Timestamp stamp{2026, 12, 4, 7, 30, 5};
    db_->execute("INSERT INTO cf_event (id, at) VALUES (?, ?)", {std::int64_t{1}, stamp});
    Rows rows = db_->query("SELECT id, at FROM cf_event WHERE at = ?", {stamp});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.text(0, "at").substr(0, 19), "2026-12-04 07:30:05");
}

TEST_P(ConnectionConformance, FailingStatementRaisesTheServersMessageAndConnectionGoesOn) {
    try {
        db_->query("SELECT id FROM cf_missing_table");
        FAIL() << "a query on a missing table succeeded";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("cf_missing_table"), std::string::npos) << e.what();
        ASSERT_FALSE(e.diagnostics().empty());
        EXPECT_FALSE(e.diagnostics().front().message.empty());
    }
    EXPECT_THROW(db_->execute("INSERT INTO cf_missing_table (id) VALUES (1)"), Error);
    EXPECT_TRUE(db_->isOpen());
    makeTable();
    db_->execute("INSERT INTO cf_person (id, name) VALUES (1, 'x')");
    EXPECT_EQ(people().size(), 1u);
}

TEST_P(ConnectionConformance, BatchRunsEveryStatement) {
    if (!GetParam().runsBatches) GTEST_SKIP() << "the driver runs one statement per call";
    makeTable();
    db_->execute(
        "INSERT INTO cf_person (id, name) VALUES (1, 'a');\r\n"
        "INSERT INTO cf_person (id, name) VALUES (2, 'b');\r\n"
        "UPDATE cf_person SET name = 'c' WHERE id = 99");
    EXPECT_EQ(people().size(), 2u);
}

TEST_P(ConnectionConformance, FailureOfALaterStatementOfABatchIsRaised) {
    if (!GetParam().runsBatches) GTEST_SKIP() << "the driver runs one statement per call";
    makeTable();
    try {
        db_->execute(
            "INSERT INTO cf_person (id, name) VALUES (1, 'a');\r\n"
            "INSERT INTO cf_missing_table (id) VALUES (1);\r\n"
            "INSERT INTO cf_person (id, name) VALUES (2, 'b')");
        FAIL() << "the batch's failure was lost";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("cf_missing_table"), std::string::npos) << e.what();
    }
    Rows rows = people();
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows.text(0, "name"), "a");  // statements before the failure keep their effect
}

TEST_P(ConnectionConformance, OpenCloseAndReopen) {
    EXPECT_FALSE(db_->database().empty());
    db_->close();
    EXPECT_FALSE(db_->isOpen());
    EXPECT_EQ(db_->database(), "");
    db_->close();  // closing twice is harmless
    EXPECT_THROW(db_->execute("CREATE TABLE cf_x (id INT)"), Error);
    db_->open(connectionString_);
    db_->open(connectionString_);  // opening an open connection closes it first
    ASSERT_TRUE(db_->isOpen());
    makeTable();
    EXPECT_TRUE(people().empty());
}

TEST_P(ConnectionConformance, FailedOpenLeavesTheConnectionClosed) {
    if (GetParam().unreachable.empty()) GTEST_SKIP() << "no unreachable target given";
    auto other = GetParam().factory();
    EXPECT_THROW(other->open(GetParam().unreachable), Error);
    EXPECT_FALSE(other->isOpen());
    EXPECT_THROW(db_->open(GetParam().unreachable), Error);
    EXPECT_FALSE(db_->isOpen());
}

}  // namespace norvan::db::conformance
