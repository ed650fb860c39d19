#include <gtest/gtest.h>

#include <map>
#include <set>

#include "refdata/ReferenceData.h"
#include "sim/Server.h"

namespace norvan::refdata {
namespace {

// The due-date function on the simulated server: created from the built-in
// reference text as the follow-up stage sends it, and called for a year, it
// gives the dates of each kind of contract.
class DueDateOnServer : public ::testing::Test {
  protected:
    void SetUp() override {
        server.runScript("CREATE DATABASE Norvan001\nGO\n");
        server.execute(
            "Norvan001",
            "CREATE TABLE MgVert (AdrNr int NOT NULL, VertragNr int NOT NULL, Art "
            "varchar(20) NULL, Sollstellung varchar(20) NULL, VertragBegin datetime NULL, "
            "VertragEnde datetime NULL, FalligkeitDatum1 datetime NULL, FalligkeitDatum2 "
            "datetime NULL, FalligkeitDatum3 datetime NULL, FalligkeitDatum4 datetime NULL, "
            "FalligkeitTag int NULL)");
        const char* contracts[] = {
            "1, 'jährlich', '20250315', NULL, NULL, NULL, NULL",
            "2, 'jährlich', '20230228', NULL, NULL, NULL, NULL",
            "3, 'jährlich', '20200229', NULL, NULL, NULL, NULL",
            "4, 'halbjährl.', '20250101', '20250701', NULL, NULL, NULL",
            "5, 'quartal', '20250115', NULL, '20250715', '20251015', NULL",
            "6, 'monatlich', NULL, NULL, NULL, NULL, 15",
            "7, 'monatlich', NULL, NULL, NULL, NULL, 30",
            "8, 'wöchentlich', '20250101', NULL, NULL, NULL, 1",
            "9, 'jährlich', NULL, '20250101', NULL, NULL, 1",
            "10, 'monatlich', '20250101', NULL, NULL, NULL, NULL",
        };
        for (const char* c : contracts)
            server.execute("Norvan001",
                           std::string("INSERT INTO MgVert (AdrNr, Sollstellung, FalligkeitDatum1, "
                                       "FalligkeitDatum2, FalligkeitDatum3, FalligkeitDatum4, "
                                       "FalligkeitTag, VertragNr, Art) VALUES (") +
                               c + ", 1, 'B')");
        server.execute("Norvan001", std::string(ReferenceData::builtIn().script("MemoFDat")));
    }

    std::map<int, std::set<std::pair<int, std::string>>> dueDates(int year) {
        const auto rows = server.query(
            "Norvan001", "SELECT * FROM dbo.fFalligkeitDatum(" + std::to_string(year) + ")");
        EXPECT_EQ(rows.columns.size(), 8u);
        std::map<int, std::set<std::pair<int, std::string>>> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            out[std::stoi(rows.text(i, "AdrNr"))].emplace(
                std::stoi(rows.text(i, "Zeitraum")), rows.text(i, "FalligkeitDatum").substr(0, 10));
        return out;
    }

    sim::Server server;
};

TEST_F(DueDateOnServer, TheServerKeepsTheFunctionAsAnInlineTableFunction) {
    EXPECT_EQ(server
                  .query("Norvan001",
                         "SELECT name FROM sysobjects WHERE name='fFalligkeitDatum' AND type='IF'")
                  .size(),
              1u);
    // The catalogue grants EXECUTE on it; the server refuses that for a table-valued function.
    try {
        server.execute("Norvan001", "GRANT EXECUTE ON dbo.fFalligkeitDatum TO Public");
        ADD_FAILURE() << "GRANT EXECUTE on a table-valued function succeeded";
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(),
                     "Granted or revoked privilege EXECUTE is not compatible with object.");
    }
}

TEST_F(DueDateOnServer, CalledLikeATable) {
    const auto rows =
        server.query("Norvan001",
                     "SELECT f.Zeitraum, CONVERT(varchar(10), f.FalligkeitDatum, 104) AS Datum "
                     "FROM dbo.fFalligkeitDatum(2025) AS f JOIN MgVert v ON v.AdrNr = f.AdrNr "
                     "WHERE v.Sollstellung = 'halbjährl.' ORDER BY f.Zeitraum");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.text(0, "Datum"), "01.01.2025");
    EXPECT_EQ(rows.text(1, "Zeitraum"), "7");
    EXPECT_EQ(rows.text(1, "Datum"), "01.07.2025");
}

TEST_F(DueDateOnServer, EachKindOfContractGetsItsDates) {
    const auto got = dueDates(2024);
    using Dates = std::set<std::pair<int, std::string>>;
    EXPECT_EQ(got.at(1), (Dates{{1, "2024-03-15"}}));
    EXPECT_EQ(got.at(2), (Dates{{1, "2024-02-28"}}));
    EXPECT_EQ(got.at(3), (Dates{{1, "2024-02-28"}}))
        << "29 February becomes 28, also in a leap year";
    EXPECT_EQ(got.at(4), (Dates{{1, "2024-01-01"}, {7, "2024-07-01"}}));
    EXPECT_EQ(got.at(5), (Dates{{1, "2024-01-15"}, {3, "2024-07-15"}, {4, "2024-10-15"}}));
    Dates day15{{1, "2024-01-31"}};
    for (int m = 2; m <= 12; ++m)
        day15.emplace(m, "2024-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-15");
    EXPECT_EQ(got.at(6), day15);
    EXPECT_EQ(got.at(7), (Dates{{1, "2024-01-31"},
                                {2, "2024-01-28"},
                                {3, "2024-03-30"},
                                {4, "2024-04-30"},
                                {5, "2024-04-30"},
                                {6, "2024-05-30"},
                                {7, "2024-06-30"},
                                {8, "2024-07-31"},
                                {9, "2024-08-30"},
                                {10, "2024-09-30"},
                                {11, "2024-10-30"},
                                {12, "2024-11-30"}}));
    EXPECT_FALSE(got.contains(8)) << "another billing rhythm";
    EXPECT_FALSE(got.contains(9)) << "yearly without its due date";
    EXPECT_FALSE(got.contains(10)) << "monthly without its day";
}

}  // namespace
}  // namespace norvan::refdata
