// Tests of the simulated server: statements and their effects, catalogue views,
// failure messages, batch behaviour and transcript.

#include <gtest/gtest.h>

#include <sstream>

#include "SimFixture.h"

namespace {

using namespace simtest;

TEST_F(Sim, ListingQueryFindsProductDatabasesInServerOrder) {
    Rows r =
        q("SELECT name FROM master.dbo.sysdatabases where UPPER(name) LIKE 'NORVAN%' AND "
          "UPPER(SUBSTRING(name,7,3))<>'TMP'",
          "Norvan");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.text(0, "name"), "Norvan");
    EXPECT_EQ(r.text(1, "name"), "Norvan001");
}

TEST_F(Sim, ColumnCacheQuery) {
    Rows r =
        q("SELECT Table_Catalog, Table_Schema, Table_Name, Column_Name FROM "
          "Information_Schema.Columns WHERE 1=1\r\n"
          " AND Table_Schema='dbo'\r\n");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r.text(0, "TABLE_CATALOG"), "Norvan001");
    EXPECT_EQ(r.text(0, "Table_Schema"), "dbo");
    EXPECT_EQ(r.text(1, "Table_Name"), "Adresse");
    EXPECT_EQ(r.text(1, "Column_Name"), "Name");
}

TEST_F(Sim, SelectWhereAndTextRules) {
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Name='SCHULZ'"),
              "1");  // case and trailing blanks
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Name='MÜLLER'"), "1");  // umlaut case
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Ort<>'Berlin'"),
              "1");  // NULL is not <> anything
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Ort IS NULL"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Ort = NULL"), "0");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE AdrNr NOT IN (1, NULL)"), "0");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE AdrNr IN (1, 3) AND NOT Name LIKE 'mü%'"),
              "1");
    EXPECT_EQ(one("SELECT Betrag FROM Adresse WHERE AdrNr=3"), "3.00");
    EXPECT_EQ(one("SELECT ISNULL(Ort,'-') + '/' + LTRIM(RTRIM(Name)) FROM Adresse WHERE AdrNr=2"),
              "-/Schulz");
    EXPECT_EQ(one("SELECT MAX(AdrNr) FROM Adresse"), "3");
    EXPECT_EQ(one("SELECT TOP 1 Name FROM Adresse ORDER BY AdrNr DESC"), "müller");
}

TEST_F(Sim, UpdateDeleteAndRowsAffected) {
    auto c = server.connect();
    c->open(
        "Provider=SQLOLEDB.1;Password=x;User ID=sa;\r\nInitial Catalog=Norvan001;Data Source=srv;");
    c->execute("UPDATE Adresse SET Ort='Hamburg' WHERE Ort IS NULL");
    EXPECT_EQ(server.transcript().back().rowsAffected, 1);
    c->execute("DELETE FROM Adresse WHERE AdrNr>=2");
    EXPECT_EQ(server.transcript().back().rowsAffected, 2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse"), "1");
}

TEST_F(Sim, AlterTableAddColumn) {
    x("ALTER TABLE dbo.Adresse ADD IBAN1  varchar (34) Null");
    EXPECT_EQ(one("SELECT CHARACTER_MAXIMUM_LENGTH FROM Information_Schema.Columns WHERE "
                  "Table_Name='Adresse' AND Column_Name='IBAN1'"),
              "34");
    EXPECT_EQ(error("ALTER TABLE dbo.Adresse ADD IBAN1  varchar (34) Null"),
              "Column names in each table must be unique. Column name 'IBAN1' in table 'Adresse' "
              "is specified more than once.");
}

}  // namespace
