#include <gtest/gtest.h>

#include "db/Connection.h"

using namespace norvan::db;

TEST(Rows, PlainAccessorReadsNullAndMissingRowAsEmpty) {
    Rows r;
    r.columns = {{"IndexName", ColumnType::Text}, {"Anzahl", ColumnType::Integer}};
    r.rows = {{Value{"PK_F5DAT"}, std::nullopt}};
    EXPECT_EQ(r.text(0, "indexname"), "PK_F5DAT");
    EXPECT_EQ(r.text(0, "Anzahl"), "");
    EXPECT_FALSE(r.value(0, "Anzahl").has_value());
    EXPECT_EQ(r.text(5, "IndexName"), "");
    EXPECT_THROW(r.text(0, "Nope"), Error);
}
