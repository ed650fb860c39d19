#include <gtest/gtest.h>

#include "util/Text.h"

using namespace norvan::util;

TEST(Text, TrimUpperAndCompare) {
    EXPECT_EQ(trim("  \t Eintritt \r\n"), "Eintritt");
    EXPECT_EQ(upperAscii("Norvan001-dbo-Adresse-äb"), "NORVAN001-DBO-ADRESSE-äB");
    EXPECT_TRUE(iequals("inter", "INTER"));
    EXPECT_FALSE(iequals("inter", "Interes"));
    EXPECT_TRUE(istartsWith("norvan_oldtmp", "NORVAN"));
}

TEST(Text, QuotingKeepsNamesData) {
    EXPECT_EQ(sqlLiteral("Norvan O'Hara"), "'Norvan O''Hara'");
    EXPECT_EQ(sqlBracketed("Norvan]x"), "[Norvan]]x]");
}

TEST(Text, LinesKeepTheirBreaksAndGoLinesAreFound) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {{"a", ""}}},
        {"a\r\nb\nc\rd", {{"a", "\r\n"}, {"b", "\n"}, {"c", "\r"}, {"d", ""}}},
        {"a\r\n", {{"a", "\r\n"}}},  // a break at the end opens no further line
        {"\n\r\n", {{"", "\n"}, {"", "\r\n"}}},
        {"a\n\rb", {{"a", "\n"}, {"", "\r"}, {"b", ""}}},  // LF CR is two breaks
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const TextLine& line : splitLines(c.text)) got.emplace_back(line.text, line.ending);
        EXPECT_EQ(got, c.lines) << c.text;
    }
    for (const char* go : {"GO", "go", " Go\t"}) EXPECT_TRUE(isGoLine(go)) << go;
    for (const char* other : {"", "GO 5", "GOTO", "-- GO"}) EXPECT_FALSE(isGoLine(other)) << other;
}
