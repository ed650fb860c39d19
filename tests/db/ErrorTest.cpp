// The text of a failure: what the dialogs and the console show of its diagnostic
// records, and that every record stays with the error.

#include <gtest/gtest.h>

#include <algorithm>

#include "db/Connection.h"

using namespace norvan::db;

namespace {

const Diagnostic kTerminated{"01000", 3621, "The statement has been terminated."};

Diagnostic duplicate(int key) {
    return {"23000", 2627,
            "Violation of PRIMARY KEY constraint 'PK_BLZ'. Cannot insert duplicate key in object "
            "'dbo.BLZ'. The duplicate key value is (" +
                std::to_string(key) + ")."};
}

// `count` failed inserts, each followed by SQL Server's 3621 as it sends them.
std::vector<Diagnostic> failedInserts(int count) {
    std::vector<Diagnostic> records;
    for (int key = 1; key <= count; ++key) {
        records.push_back(duplicate(key));
        records.push_back(kTerminated);
    }
    return records;
}

std::string lines(int from, int to) {
    std::string text;
    for (int key = from; key <= to; ++key)
        text += (text.empty() ? "" : "\n") + duplicate(key).message;
    return text;
}

TEST(Error, TextShowsTheServersMessagesBounded) {
    struct Case {
        const char* what;
        std::vector<Diagnostic> records;
        std::string text;
    };
    const Case cases[] = {
        {"one record", {duplicate(1)}, duplicate(1).message},
        {"3621 after a failed change is left out", failedInserts(1), duplicate(1).message},
        {"3621 goes by its number, in any language",
         {duplicate(1), {"01000", 3621, "Die Anweisung wurde beendet."}},
         duplicate(1).message},
        {"a lone 3621 is still said", {kTerminated}, kTerminated.message},
        {"other follow-up messages stay",
         {{"42000", 1779, "Table 'BLZ' already has a primary key defined on it."},
          {"42000", 1750, "Could not create constraint or index. See previous errors."}},
         "Table 'BLZ' already has a primary key defined on it.\n"
         "Could not create constraint or index. See previous errors."},
        {"one more than shown is shown whole", failedInserts(6), lines(1, 6)},
        {"beyond that the rest is counted", failedInserts(7), lines(1, 5) + "\n… and 2 more"},
        {"a thousand failed rows", failedInserts(1000), lines(1, 5) + "\n… and 995 more"},
        {"no records", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageText(c.records), c.text);
        EXPECT_EQ(Error(c.records).what(), c.text);
    }
}

TEST(Error, KeepsEveryRecordForTheTranscript) {
    const Error e(failedInserts(1000));
    ASSERT_EQ(e.diagnostics().size(), 2000u);
    EXPECT_EQ(e.diagnostics()[1].nativeError, 3621);
    const std::string full = fullMessage(e);
    EXPECT_EQ(full.substr(0, duplicate(1).message.size() + 1 + kTerminated.message.size()),
              duplicate(1).message + "\n" + kTerminated.message);
    EXPECT_NE(full.find(duplicate(1000).message), std::string::npos);
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 1999);

    EXPECT_EQ(fullMessage(Error("The database connection is not open.")),
              "The database connection is not open.");
}

}  // namespace
