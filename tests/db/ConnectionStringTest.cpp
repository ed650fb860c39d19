#include "db/ConnectionString.h"

#include <gtest/gtest.h>

#include "db/Connection.h"

using namespace norvan::db;

TEST(ConnectionString, ParsesPlainQuotedAndBracedValuesAcrossLineBreaks) {
    auto items = parseConnectionString(
        "Provider=SQLOLEDB.1;\r\nPassword=\"a;b\"\"c\";\r\nUser ID = sa ;\r\n"
        "Initial Catalog='O''Hara';\r\nDSN={x}}y;z};;Data Source=srv\\SQLEXPRESS;\r\n");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(findItem(items, "provider"), "SQLOLEDB.1");
    EXPECT_EQ(findItem(items, "Password"), "a;b\"c");
    EXPECT_EQ(findItem(items, "USER ID"), "sa");
    EXPECT_EQ(findItem(items, "Initial Catalog"), "O'Hara");
    EXPECT_EQ(findItem(items, "DSN"), "x}y;z");
    EXPECT_EQ(findItem(items, "Data Source"), "srv\\SQLEXPRESS");
    EXPECT_EQ(findItem(items, "Missing"), std::nullopt);
}

TEST(ConnectionString, QuotingRoundTripsAnyValueAndLeavesPlainOnesAlone) {
    EXPECT_EQ(quoteItemValue("SQLOLEDB.1"), "SQLOLEDB.1");
    EXPECT_EQ(quoteItemValue("Norvan O Hara"), "Norvan O Hara");
    EXPECT_EQ(quoteItemValue(""), "");
    for (std::string value : {"a;b", "Norvan;Server=elsewhere", "O'Hara", "say \"hi\"", " lead",
                              "trail ", "{braced}", "'", "\"", "x=y", "Grüße – €"}) {
        auto items = parseConnectionString("Password=" + quoteItemValue(value) + ";\r\nUser ID=sa;");
        ASSERT_EQ(items.size(), 2u) << value;
        EXPECT_EQ(items[0].value, value);
        EXPECT_EQ(items[1].value, "sa");
    }
}

TEST(ConnectionString, MalformedQuoteFailsWithoutRepeatingTheValue) {
    for (const char* text : {"Password=\"geheim;User ID=sa;", "Password=\"geheim\"x;"}) {
        try {
            parseConnectionString(text);
            FAIL() << text;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()).find("geheim"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Password"), std::string::npos) << e.what();
        }
    }
}

TEST(ConnectionString, RedactBlanksEveryOccurrence) {
    EXPECT_EQ(redact("pw geheim and geheim", "geheim"), "pw *** and ***");
    EXPECT_EQ(redact("nothing", ""), "nothing");
}
