#include <gtest/gtest.h>

#include <map>
#include <set>

#include "refdata/ReferenceData.h"
#include "sim/Server.h"

namespace norvan::refdata {
namespace {

// The due-date function on the simulated server: the server accepts the
// CREATE FUNCTION, and the function's SELECT gives the dates of each kind of
// contract. The simulated server does not call table-valued functions, so
// the SELECT after RETURN runs by itself with the year written in.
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
    }

    std::map<int, std::set<std::pair<int, std::string>>> dueDates(int year) {
        std::string body = ReferenceData::builtIn().script("MemoFDat");
        body = body.substr(body.find("\r\nRETURN\r\n") + 10);
        for (auto p = body.find("@Year"); p != std::string::npos; p = body.find("@Year"))
            body.replace(p, 5, std::to_string(year));
        const auto rows = server.query("Norvan001", body);
        EXPECT_EQ(rows.columns.size(), 8u);
        std::map<int, std::set<std::pair<int, std::string>>> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            out[std::stoi(rows.text(i, "AdrNr"))].emplace(
                std::stoi(rows.text(i, "Zeitraum")), rows.text(i, "FalligkeitDatum").substr(0, 10));
        return out;
    }

    sim::Server server;
};

TEST_F(DueDateOnServer, TheServerAcceptsTheFunction) {
    server.execute("Norvan001", ReferenceData::builtIn().script("MemoFDat"));
    EXPECT_EQ(server.query("Norvan001", "SELECT name FROM sysobjects WHERE name='fFalligkeitDatum'")
                  .size(),
              1u);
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
