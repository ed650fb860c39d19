#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/ConnectionString.h"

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
    EXPECT_EQ(quoteItemValue("Norvan O'Hara"), "Norvan O'Hara");
    EXPECT_EQ(quoteItemValue("a=b \"c\""), "a=b \"c\"");
    EXPECT_EQ(quoteItemValue("Norvan;Server=x"), "\"Norvan;Server=x\"");
    EXPECT_EQ(quoteItemValue(""), "");
    EXPECT_EQ(quoteItemValue("a\nb"), "\"a\nb\"");
    for (std::string value :
         {"a;b", "a\r\nb", "\fform feed", "tab\v", "Norvan;Server=elsewhere", "O'Hara",
          "say \"hi\"", " lead", "trail ", "{braced}", "'", "\"", "x=y", "Grüße – €"}) {
        auto items =
            parseConnectionString("Password=" + quoteItemValue(value) + ";\r\nUser ID=sa;");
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

TEST(ConnectionString, RedactHidesPasswordItemsOfAnyLengthAndLongPasswordsWhereTheyStandWhole) {
    struct Case {
        std::string text;
        std::string secret;
        std::string expected;
    };
    for (const auto& c : {
             // A driver echoing the string it was given: the value goes, however short.
             Case{"Bad string 'Driver=FreeTDS;Server=srv;UID=sa;PWD=x1;'", "x1",
                  "Bad string 'Driver=FreeTDS;Server=srv;UID=sa;PWD=***;'"},
             Case{"Driver=FreeTDS;pwd = {a;b}c};Database=Norvan", "a;b}c",
                  "Driver=FreeTDS;pwd = ***;Database=Norvan"},
             Case{"PWD={a}}b};UID=sa", "a}b", "PWD=***;UID=sa"},
             Case{"Provider=SQLOLEDB.1;\r\nPassword=\"p\"\"w;\";\r\nUser ID=sa;", "p\"w;",
                  "Provider=SQLOLEDB.1;\r\nPassword=***;\r\nUser ID=sa;"},
             Case{"Password=ab\nnext line", "ab", "Password=***\nnext line"},
             Case{"Password={unclosed; rest\nnext", "", "Password=***\nnext"},
             // A closed value holding a line break goes whole (found by fuzzing).
             Case{"Provider=SQLOLEDB.1;Password=\"PWD={unclosed; rest\nnext\";\r\nUser ID=sa;",
                  "PWD={unclosed; rest\nnext", "Provider=SQLOLEDB.1;Password=***;\r\nUser ID=sa;"},
             Case{"PWD={a\r\nb};UID=sa", "a\r\nb", "PWD=***;UID=sa"},
             Case{"Password=\"\"\"rd;P=\"\"\";\r\nUser ID=sa;", "\"rd;P=\"",
                  "Password=***;\r\nUser ID=sa;"},
             // A long password is blanked wherever it stands whole ...
             Case{"pw geheim and geheim", "geheim", "pw *** and ***"},
             Case{"'geheim' \"geheim\" =geheim; (geheim).", "geheim", "'***' \"***\" =***; (***)."},
             Case{"geheim", "geheim", "***"},
             // ... and never inside a longer word: the rest would give it away.
             Case{"database Norvan001 of Norvan", "Norvan", "database Norvan001 of ***"},
             Case{"xgeheim geheim_2 Mgeheim", "geheim", "xgeheim geheim_2 Mgeheim"},
             Case{"\xC3\xBCgeheim geheim\xC3\xA4", "geheim", "\xC3\xBCgeheim geheim\xC3\xA4"},
             // Edges that are no word characters are bounded by anything.
             Case{"a#ge!heim!b", "#ge!heim!", "a***b"},
             Case{"geheimgeheim geheim", "geheim", "geheimgeheim ***"},
             // Ordinary messages stay as they are, also with a short password.
             Case{"Login failed for user 'sa'.", "sa", "Login failed for user 'sa'."},
             Case{"Invalid password or user name; UserPwd=unchanged", "a",
                  "Invalid password or user name; UserPwd=unchanged"},
             Case{"nothing", "", "nothing"},
         })
        EXPECT_EQ(redact(c.text, c.secret), c.expected) << c.text;
}
