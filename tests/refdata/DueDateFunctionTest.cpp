#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "ScriptText.h"
#include "refdata/ReferenceData.h"

namespace norvan::refdata {
namespace {

// One branch of the function as its text states it, read back with regular
// expressions, and a small evaluator of its date arithmetic with the
// server's rules (DATEADD of months clamps the day to the month's end).
struct Branch {
    std::string sollstellung;
    std::string sourceColumn;  // the column tested IS NOT NULL
    int zeitraum = 0;
    std::optional<int> limit;  // CASE WHEN IsNull(FalligkeitTag, 1) < limit
    std::string monthExpr[2], dayExpr[2];
};

struct Contract {
    int month = 0, day = 0;  // of the due date the branch reads
    int tag = 0;             // FalligkeitTag
};

struct Date {
    int y, m, d;
    bool operator==(const Date&) const = default;
};

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int monthDays(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}
Date addDays(Date x, int n) {
    for (; n > 0; --n)
        if (++x.d > monthDays(x.y, x.m)) {
            x.d = 1;
            if (++x.m > 12) x = {x.y + 1, 1, 1};
        }
    return x;
}
Date addMonths(Date x, int n) {
    int m0 = x.m - 1 + n;
    Date r{x.y + m0 / 12, m0 % 12 + 1, x.d};
    r.d = std::min(r.d, monthDays(r.y, r.m));
    return r;
}
Date addYears(Date x, int n) {
    Date r{x.y + n, x.m, x.d};
    r.d = std::min(r.d, monthDays(r.y, r.m));
    return r;
}

int evalInt(const std::string& expr, const Contract& c) {
    static const std::regex month(R"(MONTH\(FalligkeitDatum\d\) - 1)"),
        day(R"(DAY\(FalligkeitDatum\d\))");
    if (std::regex_match(expr, month)) return c.month - 1;
    if (std::regex_match(expr, day)) return c.day;
    if (expr == "FalligkeitTag") return c.tag;
    return std::stoi(expr);
}

Date evaluate(const Branch& b, const Contract& c, int year) {
    const int k = b.limit && !(c.tag < *b.limit) ? 1 : 0;
    const Date base{1900, 1, 1};
    return addYears(
        addMonths(addDays(base, evalInt(b.dayExpr[k], c) - 1), evalInt(b.monthExpr[k], c)),
        year - 1900);
}

std::vector<Branch> branches() {
    const std::string text(ReferenceData::builtIn().script("MemoFDat"));
    std::vector<std::string> parts;
    std::string current;
    std::vector<std::string> head;
    for (const auto& line : test::lines(text)) {
        if (head.size() < 4) {
            head.push_back(line);
            continue;
        }
        if (line == "UNION ALL") {
            parts.push_back(current);
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    parts.push_back(current);
    EXPECT_EQ(head,
              (std::vector<std::string>{"CREATE FUNCTION [dbo].[fFalligkeitDatum] (@Year INT)",
                                        "RETURNS TABLE", "AS", "RETURN"}));
    static const std::regex where(R"(WHERE Sollstellung = '([^']*)' AND (\w+) IS NOT NULL)");
    static const std::regex zeitraum(R"(CAST\((\d+) AS INT\) AS Zeitraum)");
    static const std::regex date(
        R"(DATEADD\(yy, @Year - 1900, DATEADD\(mm, ([^,]+), DATEADD\(dd, ([^,]+) - 1, 0\)\)\))");
    static const std::regex limit(R"(CASE WHEN IsNull\(FalligkeitTag, 1\) < (\d+))");
    std::vector<Branch> out;
    for (const auto& p : parts) {
        Branch b;
        std::smatch m;
        EXPECT_TRUE(std::regex_search(p, m, where)) << p;
        b.sollstellung = m[1];
        b.sourceColumn = m[2];
        EXPECT_TRUE(std::regex_search(p, m, zeitraum)) << p;
        b.zeitraum = std::stoi(m[1]);
        EXPECT_TRUE(
            p.starts_with("SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,"))
            << p;
        EXPECT_NE(p.find(" AS FalligkeitDatum\n"), std::string::npos) << p;
        int k = 0;
        for (auto it = std::sregex_iterator(p.begin(), p.end(), date); it != std::sregex_iterator();
             ++it, ++k) {
            if (k < 2) {
                b.monthExpr[k] = (*it)[1];
                b.dayExpr[k] = (*it)[2];
            }
        }
        if (std::regex_search(p, m, limit)) {
            b.limit = std::stoi(m[1]);
            EXPECT_EQ(k, 2) << p;
        } else {
            EXPECT_EQ(k, 1) << p;
        }
        out.push_back(b);
    }
    return out;
}

TEST(DueDateFunction, NineteenBranchesInOrder) {
    const auto b = branches();
    ASSERT_EQ(b.size(), 19u);
    const std::vector<std::tuple<std::string, std::string, int>> yearly = {
        {"jährlich", "FalligkeitDatum1", 1},   {"halbjährl.", "FalligkeitDatum1", 1},
        {"halbjährl.", "FalligkeitDatum2", 7}, {"quartal", "FalligkeitDatum1", 1},
        {"quartal", "FalligkeitDatum2", 2},    {"quartal", "FalligkeitDatum3", 3},
        {"quartal", "FalligkeitDatum4", 4}};
    for (std::size_t i = 0; i < yearly.size(); ++i) {
        EXPECT_EQ(b[i].sollstellung, std::get<0>(yearly[i])) << i;
        EXPECT_EQ(b[i].sourceColumn, std::get<1>(yearly[i])) << i;
        EXPECT_EQ(b[i].zeitraum, std::get<2>(yearly[i])) << i;
        EXPECT_FALSE(b[i].limit) << i;
        // Month and day come from the branch's own source column.
        const std::string n = std::get<1>(yearly[i]).substr(15);
        EXPECT_EQ(b[i].monthExpr[0], "MONTH(FalligkeitDatum" + n + ") - 1");
        EXPECT_EQ(b[i].dayExpr[0], "DAY(FalligkeitDatum" + n + ")");
    }
    const std::vector<std::optional<int>> limits = {std::nullopt, 29, std::nullopt, 31, 29, 29,
                                                    29,           29, 29,           29, 29, 29};
    for (int z = 1; z <= 12; ++z) {
        const Branch& m = b[6 + static_cast<std::size_t>(z)];
        EXPECT_EQ(m.sollstellung, "monatlich");
        EXPECT_EQ(m.sourceColumn, "FalligkeitTag");
        EXPECT_EQ(m.zeitraum, z);
        EXPECT_EQ(m.limit, limits[static_cast<std::size_t>(z - 1)]) << z;
    }
}

TEST(DueDateFunction, DatesOfTheYearlyKindsKeepMonthAndDay) {
    const auto b = branches();
    EXPECT_EQ(evaluate(b[0], {3, 15, 0}, 2025), (Date{2025, 3, 15}));
    EXPECT_EQ(evaluate(b[2], {9, 30, 0}, 2025), (Date{2025, 9, 30}));
    EXPECT_EQ(evaluate(b[6], {12, 31, 0}, 2025), (Date{2025, 12, 31}));
    // 29 February gives 28 February, also in a leap year: the month step is done in 1900.
    EXPECT_EQ(evaluate(b[0], {2, 29, 0}, 2024), (Date{2024, 2, 28}));
    EXPECT_EQ(evaluate(b[4], {2, 29, 0}, 2023), (Date{2023, 2, 28}));
}

TEST(DueDateFunction, MonthlyDatesForDays15And30) {
    const auto b = branches();
    auto monthly = [&](int zeitraum, int tag) {
        return evaluate(b[6 + static_cast<std::size_t>(zeitraum)], {0, 0, tag}, 2024);
    };
    EXPECT_EQ(monthly(1, 15), (Date{2024, 1, 31}));
    for (int z = 2; z <= 12; ++z) EXPECT_EQ(monthly(z, 15), (Date{2024, z, 15})) << z;

    const std::vector<Date> day30 = {{2024, 1, 31}, {2024, 1, 28}, {2024, 3, 30},  {2024, 4, 30},
                                     {2024, 4, 30}, {2024, 5, 30}, {2024, 6, 30},  {2024, 7, 31},
                                     {2024, 8, 30}, {2024, 9, 30}, {2024, 10, 30}, {2024, 11, 30}};
    for (int z = 1; z <= 12; ++z)
        EXPECT_EQ(monthly(z, 30), day30[static_cast<std::size_t>(z - 1)]) << z;
    EXPECT_EQ(monthly(4, 31), (Date{2024, 3, 30}));
    EXPECT_EQ(monthly(3, 31), (Date{2024, 3, 31}));
}

}  // namespace
}  // namespace norvan::refdata
