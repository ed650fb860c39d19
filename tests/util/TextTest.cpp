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
