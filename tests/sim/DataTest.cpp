// Data statements, expressions, functions, identity and value formats.

#include <gtest/gtest.h>

#include "SimFixture.h"

namespace {

using namespace simtest;

// One expression case; the expected text is what one() returns for the first value.
struct ExprCase {
    const char* expression;  // evaluated as SELECT <expression> FROM Adresse WHERE AdrNr=1
    const char* expected;    // "<NULL>" for NULL
};

// Taken together, the cases expect Adresse row 1 to be Meier, Berlin, 10.50, row 2 to be 'Schulz '
// with NULL Ort and Betrag, and row 3 to be müller, Köln, 3.00. ISNULL takes its first argument's
// type, so '1' becomes 1.00 and the long name is cut to 30 characters. '10' + 5 is 15 because int
// outranks varchar. YEAR*100+MONTH+DAY is 201300+2+20 = 201322. DATEADD from 29 February clamps to
// the 28th. DATEDIFF counts boundaries, so one day across New Year counts as a year.
const ExprCase kExpressions[] = {
    {"ISNULL(Ort, 'x')", "Berlin"},
    {"ISNULL(NULL, 'x')", "x"},
    {"(SELECT ISNULL(MAX(Betrag), '1') FROM Adresse WHERE AdrNr=0)", "1.00"},
    {"(SELECT ISNULL(MAX(Ort), 'Ein sehr langer Ortsname, länger als dreißig') FROM Adresse WHERE "
     "AdrNr=0)",
     "Ein sehr langer Ortsname, läng"},
    {"'a' + NULL", "<NULL>"},
    {"Name + ' ' + Ort", "Meier Berlin"},
    {"AdrNr + 1.5", "2.5"},
    {"7 / 2", "3"},
    {"7 % 3", "1"},
    {"7.0 / 2", "3.500000000000"},
    {"2 * 3 - 1", "5"},
    {"'10' + 5", "15"},
    {"CAST(AdrNr AS varchar) + CAST(AdrNr as varchar)", "11"},
    {"CONVERT(varchar(10), CAST('20.02.2013' AS datetime), 104)", "20.02.2013"},
    // The connection reads dates day first: a datetime written with dashes is year, day,
    // month, unless a "T" separates the time; date reads it year, month, day.
    {"CAST('2013-20-02 14:30' AS datetime)", "2013-02-20 14:30:00.000"},
    {"CAST('2013-02-20T14:30:00' AS datetime)", "2013-02-20 14:30:00.000"},
    {"CAST('2013-02-20' AS date)", "2013-02-20"},
    {"ISDATE('2013-02-20')", "0"},
    {"CAST('20.02.2013' AS datetime) + 1", "2013-02-21 00:00:00.000"},
    {"CAST('20.02.2013' AS datetime) + CAST('02.01.1900 12:00' AS datetime)",
     "2013-02-21 12:00:00.000"},
    {"CAST('20130220' AS datetime)", "2013-02-20 00:00:00.000"},
    {"DATEADD(yy, 1, '29.02.2012')", "2013-02-28 00:00:00.000"},
    {"DATEADD(dd, -1, '01.03.2013')", "2013-02-28 00:00:00.000"},
    {"DATEDIFF(dd, '20.02.2013', '01.03.2013')", "9"},
    {"DATEDIFF(yy, '31.12.2012', '01.01.2013')", "1"},
    {"DATEPART(month, '20.02.2013')", "2"},
    // A Tuesday; weeks start on Sunday (DATEFIRST 7 of the us_english login).
    {"DATEPART(dw, '01.01.2013')", "3"},
    {"CAST(DATEPART(wk, '05.01.2013') AS varchar) + CAST(DATEPART(wk, '06.01.2013') AS varchar)",
     "12"},
    {"DATEDIFF(dd, GETDATE(), GETDATE())", "0"},
    {"CASE WHEN YEAR(GETDATE()) >= 2024 THEN 'ok' END", "ok"},
    {"YEAR('20.02.2013') * 100 + MONTH('20.02.2013') + DAY('20.02.2013')", "201322"},
    {"ROUND(2.345, 2)", "2.350"},
    {"ROUND(-2.5, 0)", "-3.0"},
    {"CEILING(2.1)", "3"},
    {"ROUND(CEILING(Betrag*100),0)/100", "10.50000000000"},
    {"CAST(CAST(DATEPART(hh, CAST('01.01.1900 09:05' AS datetime)) AS VarChar)+':'+"
     "Right('0'+CAST(DATEPART(mi, CAST('01.01.1900 09:05' AS datetime)) AS VarChar),2) AS "
     "DateTime)",
     "1900-01-01 09:05:00.000"},
    {"LEN('ab  ')", "2"},
    {"UPPER('straße ä')", "STRAßE Ä"},
    {"SUBSTRING('Norvan001', 7, 3)", "001"},
    {"SUBSTRING('Grüße', 2, 3)", "rüß"},
    {"LEFT('Norvan', 3) + RIGHT('Norvan', 2)", "Noran"},
    {"REPLACE('a  b  c', '  ', ' ')", "a b c"},
    {"REPLACE('Beitrag', 'BEI', 'x')", "xtrag"},
    {"LTRIM(RTRIM('  x  '))", "x"},
    {"CASE WHEN Ort='berlin' THEN 'ja' ELSE 'nein' END", "ja"},
    {"CASE AdrNr WHEN 2 THEN 'zwei' END", "<NULL>"},
    {"(SELECT COUNT(*)+1 AS MaxBr FROM Adresse WHERE Ort IS NOT NULL)", "3"},
    {"(SELECT IsNull(Max(Betrag),'1') FROM Adresse WHERE Ort='Nirgends')", "1.00"},
    {"(SELECT MIN(Name) FROM Adresse)", "Meier"},
    {"(SELECT SUM(Betrag) FROM Adresse)", "13.50"},
    {"(SELECT COUNT(Ort) FROM Adresse)", "2"},
    {"(SELECT COUNT(DISTINCT Betrag) FROM Adresse)", "2"},
    {"CHARINDEX('van', 'Norvan')", "4"},
    {"COALESCE(NULL, NULL, 3)", "3"},
    {"NULLIF(1, 1)", "<NULL>"},
    {"OBJECT_NAME(OBJECT_ID('Adresse'))", "Adresse"},
    {"CAST(1 AS bit)", "1"},
    {"CAST(12.5 AS money)", "12.5000"},
    {"CAST(CAST(123456789 AS float) AS varchar)", "1.23457e+008"},  // six digits at most
    {"CAST(1.0E0 / 3 AS varchar(20))", "0.333333"},
    {"CAST(CAST(0.5 AS float) AS varchar)", "0.5"},
    {"CAST(9223372036854775807 AS bigint) - 9223372036854775806", "1"},  // whole to the last digit
    {"CAST(123456789.12345678 * 1000.00000001 AS decimal(20, 4))", "123456789124.6913"},
    // NULL in, NULL out, for every function the catalogue uses
    {"LEN(NULL)", "<NULL>"},
    {"UPPER(NULL)", "<NULL>"},
    {"LTRIM(NULL)", "<NULL>"},
    {"RTRIM(NULL)", "<NULL>"},
    {"SUBSTRING(NULL, 1, 2)", "<NULL>"},
    {"REPLACE('abc', NULL, 'x')", "<NULL>"},
    {"RIGHT(NULL, 2)", "<NULL>"},
    {"CAST(NULL AS int)", "<NULL>"},
    {"CONVERT(varchar(10), NULL, 104)", "<NULL>"},
    {"DATEADD(dd, 1, NULL)", "<NULL>"},
    {"DATEDIFF(dd, NULL, '01.03.2013')", "<NULL>"},
    {"DATEPART(yy, NULL)", "<NULL>"},
    {"ROUND(NULL, 2)", "<NULL>"},
    {"CEILING(NULL)", "<NULL>"},
    {"AdrNr + NULL", "<NULL>"},
    {"CASE WHEN NULL = NULL THEN 'gleich' ELSE 'unbekannt' END", "unbekannt"},
};

// Each ExprCase becomes its own test on the Sim fixture's server.
class ExpressionTable : public Sim, public ::testing::WithParamInterface<ExprCase> {};

TEST_P(ExpressionTable, Evaluates) {
    EXPECT_EQ(one(std::string("SELECT ") + GetParam().expression + " FROM Adresse WHERE AdrNr=1"),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionTable, ::testing::ValuesIn(kExpressions));

// One WHERE condition and how many of the three Adresse rows it keeps.
struct WhereCase {
    const char* condition;
    int count;
};

// NULL decides several counts. Ort <> 'Berlin' and NOT (Ort = 'Berlin') both keep only Köln. NOT
// IN (1, NULL) compares every row with NULL and keeps none. NOT EXISTS keeps row 1, which nothing
// exceeds, and row 2, whose NULL Betrag exceeds nothing. Equality ignores case and trailing
// blanks, so 'Schulz' and 'MEIER' match, and '2' converts to int. '[mn]%' keeps Meier and müller.
const WhereCase kConditions[] = {
    {"Name = 'MEIER'", 1},
    {"Name = 'Schulz'", 1},  // stored with a trailing blank
    {"Name LIKE 'schulz'", 1},
    {"Name LIKE '_ei%'", 1},
    {"Name LIKE '[mn]%'", 2},
    {"Name NOT LIKE '%er'", 1},
    {"Ort <> 'Berlin'", 1},  // the NULL row is neither equal nor unequal
    {"NOT (Ort = 'Berlin')", 1},
    {"Ort IS NULL OR Ort = 'Köln'", 2},
    {"Betrag > 3 AND Betrag < 11", 1},
    {"Betrag BETWEEN 3 AND 10.5", 2},
    {"AdrNr IN (1, 2)", 2},
    {"AdrNr NOT IN (1, NULL)", 0},
    {"AdrNr IN (SELECT AdrNr FROM Adresse WHERE Ort IS NOT NULL)", 2},
    {"AdrNr NOT IN (SELECT AdrNr FROM Adresse WHERE Ort = 'Berlin')", 2},
    {"Ort NOT IN (SELECT Ort FROM Adresse)", 0},  // the subquery yields a NULL
    {"EXISTS (SELECT * FROM Adresse B WHERE B.AdrNr = Adresse.AdrNr + 1)", 2},
    {"NOT EXISTS (SELECT 1 FROM Adresse AS B WHERE B.Betrag > Adresse.Betrag)", 2},
    {"Betrag = (SELECT MAX(Betrag) FROM Adresse)", 1},
    {"ISNULL(Ort, '') = ''", 1},
    {"AdrNr = '2'", 1},
    {"1 = 1", 3},
};

class WhereTable : public Sim, public ::testing::WithParamInterface<WhereCase> {};

TEST_P(WhereTable, SelectsRows) {
    // COUNT(*) comes back as text, so the expected count is compared through to_string.
    EXPECT_EQ(one(std::string("SELECT COUNT(*) FROM Adresse WHERE ") + GetParam().condition),
              std::to_string(GetParam().count));
}

INSTANTIATE_TEST_SUITE_P(Conditions, WhereTable, ::testing::ValuesIn(kConditions));

TEST_F(Sim, SelectForms) {
    // DISTINCT gives NULL, Berlin and Köln. Descending order puts NULL last, so TOP 2 keeps Köln
    // and Berlin. ORDER BY may name the alias Stadt.
    Rows r = q("SELECT DISTINCT TOP 2 Ort AS Stadt FROM Adresse ORDER BY Stadt DESC");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.text(0, "Stadt"), "Köln");
    EXPECT_EQ(r.text(1, "Stadt"), "Berlin");
    r = q("SELECT Name FROM Adresse ORDER BY Name");  // ü sorts with u, before z
    EXPECT_EQ(r.text(0, "Name"), "Meier");
    EXPECT_EQ(r.text(1, "Name"), "müller");
    // müller lies between 'Mu' and 'Mz' because ü sorts as u, though it does not compare equal to
    // u below.
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Name < 'Mz' AND Name > 'Mu'"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Name = 'Muller'"),
              "0");  // accents count for equality
    r =
        q("SELECT a.Name, b.Name AS Partner FROM Adresse a LEFT JOIN Adresse b ON b.AdrNr = "
          "a.AdrNr + 1 ORDER BY a.AdrNr");
    ASSERT_EQ(r.size(), 3u);
    // The partner of row 1 is row 2, whose stored trailing blank comes back in the text.
    EXPECT_EQ(r.text(0, "Partner"), "Schulz ");
    // Row 3 has no row 4 to join, so its Partner is NULL.
    EXPECT_FALSE(r.value(2, "Partner").has_value());
    r = q("SELECT a.AdrNr FROM Adresse a INNER JOIN Adresse b ON b.Ort = a.Ort");
    // Only Berlin and Köln join to themselves; the NULL Ort matches nothing, not even itself.
    EXPECT_EQ(r.size(), 2u);
    r = q("SELECT Ort, COUNT(*) AS n FROM Adresse GROUP BY Ort HAVING COUNT(*) >= 1 ORDER BY Ort");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_FALSE(r.value(0, "Ort").has_value());  // NULL sorts first
    r = q("SELECT * FROM Adresse WHERE 1=0");
    // A query with no rows still describes all four columns, with Betrag as Decimal.
    EXPECT_EQ(r.columns.size(), 4u);
    EXPECT_EQ(r.columns[3].type, norvan::db::ColumnType::Decimal);
}

TEST_F(Sim, UpdateForms) {
    x("CREATE TABLE MgArt (Art varchar(5) NOT NULL, Bezeichnung varchar(40) NULL)\n"
      "CREATE TABLE MgVert (ID int NOT NULL, Art varchar(5) NULL, ArtName varchar(40) NULL, "
      "AbwAdrNr int NULL, OrtKIH varchar(30) NULL)\n"
      "INSERT INTO MgArt VALUES ('A', 'Aktiv'), ('P', 'Passiv')\n"
      "INSERT INTO MgVert (ID, Art, AbwAdrNr) VALUES (1, 'A', 1), (2, 'X', 3), (3, 'P', NULL)");
    // In UPDATE ... FROM, the LEFT JOIN keeps MgVert rows without a matching Art, and those get
    // NULL, as ID 2 with Art 'X' does.
    x("UPDATE MgVert SET ArtName=A.Bezeichnung FROM MgVert V LEFT JOIN MgArt A ON A.Art=V.Art");
    EXPECT_EQ(one("SELECT ArtName FROM MgVert WHERE ID=1"), "Aktiv");
    EXPECT_EQ(one("SELECT ArtName FROM MgVert WHERE ID=2"), "<NULL>");
    // The correlated subquery runs for each row. ID 2 has AbwAdrNr 3 and gets Köln, while ID 3,
    // whose AbwAdrNr is NULL, is left out by the WHERE.
    x("UPDATE MgVert SET\nOrtKIH=(SELECT A.Ort FROM Adresse AS A WHERE "
      "A.AdrNr=MgVert.AbwAdrNr)\nWHERE AbwAdrNr IS NOT NULL");
    EXPECT_EQ(one("SELECT OrtKIH FROM MgVert WHERE ID=2"), "Köln");
    // The UPDATE target may be an alias taken from the FROM clause.
    x("UPDATE v SET v.ArtName = 'ohne' FROM MgVert v INNER JOIN MgArt a ON a.Art = v.Art WHERE "
      "a.Art = 'P'");
    EXPECT_EQ(one("SELECT ArtName FROM MgVert WHERE ID=3"), "ohne");
    // Both assignments read the row as it was. Row 2's NULL Betrag becomes 0 + 1, and UPPER keeps
    // the trailing blank, giving 'SCHULZ |1.00'.
    x("UPDATE Adresse SET Name=UPPER(Name), Betrag=ISNULL(Betrag, 0) + 1");
    EXPECT_EQ(one("SELECT Name + '|' + CAST(Betrag AS varchar) FROM Adresse WHERE AdrNr=2"),
              "SCHULZ |1.00");
    // DELETE without FROM removes ID 1. The joined DELETE then removes ID 3, whose Art 'P' exists
    // in MgArt, which leaves only ID 2 with 'X'.
    x("DELETE MgVert WHERE ID=1\nDELETE FROM MgVert FROM MgVert v INNER JOIN MgArt a ON a.Art = "
      "v.Art");
    EXPECT_EQ(one("SELECT COUNT(*) FROM MgVert"), "1");
}

TEST_F(Sim, IdentityValues) {
    // The three inserts take identities 1, 2 and 3. In Insert ... Select the Name= forms are
    // column aliases, and the values fill the columns by position.
    x("CREATE TABLE AnlageTabelle (LfdNr int IDENTITY (1, 1) NOT NULL, Name varchar(60) NULL, "
      "Nutzungsdauer int NULL, Fundstelle varchar(10))\n"
      "Insert Into AnlageTabelle Select Name='Abfüllanlagen', Nutzungsdauer=10, Fundstelle='5.22'\n"
      "Insert Into AnlageTabelle Select Name='GwG bis 410,- €', Nutzungsdauer=1, Fundstelle=''\n"
      "INSERT INTO AnlageTabelle (Name) VALUES ('c')");
    EXPECT_EQ(one("SELECT CAST(LfdNr AS varchar) + Name FROM AnlageTabelle WHERE Nutzungsdauer=10"),
              "1Abfüllanlagen");
    x("DELETE FROM AnlageTabelle");
    x("INSERT INTO AnlageTabelle (Name) VALUES ('d')");
    EXPECT_EQ(one("SELECT LfdNr FROM AnlageTabelle"), "4");  // DELETE does not reset the identity
    x("SET IDENTITY_INSERT [dbo].[AnlageTabelle] ON\nINSERT INTO AnlageTabelle (LfdNr, Name) "
      "VALUES (10, 'e')\n"
      "SET IDENTITY_INSERT [dbo].[AnlageTabelle] OFF\nINSERT INTO AnlageTabelle (Name) VALUES "
      "('f')");
    // The explicit 10 under IDENTITY_INSERT raises the next value above it, so 'f' gets 11.
    EXPECT_EQ(one("SELECT LfdNr FROM AnlageTabelle WHERE Name='f'"), "11");
    // The second name has 62 characters for the varchar(60) column, so the whole statement fails
    // with the two-line message.
    EXPECT_EQ(error("INSERT INTO AnlageTabelle (Name) VALUES ('g'), "
                    "('01234567890123456789012345678901234567890123456789012345678901')"),
              "String or binary data would be truncated.\nThe statement has been terminated.");
    // The failed statement used up 12 for its first row: identity values are not given back.
    x("INSERT INTO AnlageTabelle (Name) VALUES ('h')");
    EXPECT_EQ(one("SELECT LfdNr FROM AnlageTabelle WHERE Name='h'"), "13");
    x("TRUNCATE TABLE AnlageTabelle\nINSERT INTO AnlageTabelle (Name) VALUES ('i')");  // TRUNCATE
                                                                                       // does reset
                                                                                       // it
    EXPECT_EQ(one("SELECT LfdNr FROM AnlageTabelle"), "1");
    // Dropped with its column, the identity goes; an identity added to the emptied table
    // starts at its seed, and the state can still be written out.
    x("ALTER TABLE AnlageTabelle DROP COLUMN LfdNr\nDELETE FROM AnlageTabelle");
    // Once the column is dropped, the dump writes no CHECKIDENT for the table.
    EXPECT_EQ(server.dump().find("CHECKIDENT ('[AnlageTabelle]'"), std::string::npos);
    x("ALTER TABLE AnlageTabelle ADD LfdNr int IDENTITY (5, 1) NOT NULL\n"
      "INSERT INTO AnlageTabelle (Name) VALUES ('j')");
    EXPECT_EQ(one("SELECT LfdNr FROM AnlageTabelle"), "5");
}

TEST_F(Sim, InsertSelectOfLiteralsFillsByPositionNotByName) {
    // The five values fill the five listed columns in order. The alias Gruppe names no column of
    // tblHelp and changes nothing, and ID takes identity 1.
    x("CREATE TABLE tblHelp (ID int IDENTITY(1,1) NOT NULL, PARENTID int NULL, FORM varchar(20) "
      "NULL, Bezeichnung varchar(40) NULL, RadDat datetime NULL, Memo varchar(10) NULL)\n"
      "Insert Into tblHelp (PARENTID,FORM,Bezeichnung,RadDat,Memo) Select PARENTID=-1, "
      "FORM='F_Adresse', Gruppe='Mitglieder', RadDat='20.02.2013',' '");
    Rows r = q("SELECT ID, PARENTID, FORM, Bezeichnung, RadDat, Memo FROM tblHelp");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.text(0, "ID"), "1");
    EXPECT_EQ(r.text(0, "PARENTID"), "-1");
    EXPECT_EQ(r.text(0, "Bezeichnung"), "Mitglieder");  // named Gruppe in the SELECT
    EXPECT_EQ(r.text(0, "RadDat"), "2013-02-20 00:00:00.000");
    // The single blank stays, because varchar keeps the trailing blanks it is given.
    EXPECT_EQ(r.text(0, "Memo"), " ");
    // Without a column list the names in the SELECT do not reorder anything either.
    EXPECT_EQ(error("Insert Into tblHelp Select FORM='x', PARENTID=5, Bezeichnung=NULL, "
                    "RadDat=NULL, Memo='m'"),
              "Conversion failed when converting the varchar value 'x' to data type int.");
}

TEST_F(Sim, InsertSelectFromTables) {
    x("CREATE TABLE PASS (BENUTZER varchar(20) NOT NULL)\nINSERT INTO PASS VALUES ('ADMIN'), "
      "('GAST')\n"
      "CREATE TABLE tblRechte (BENUTZER varchar(20), RB int, Bezeichnung varchar(50), Kurzname "
      "varchar(10), Ind char(1))");
    // One row is inserted for each PASS row, each with the same literals; ORDER BY puts GAST
    // second.
    x("INSERT INTO tblRechte (BENUTZER, RB, Bezeichnung, Kurzname, Ind)\n SELECT BENUTZER, 95, "
      "'SEPA', 'SEPA', 'J' FROM PASS\n");
    Rows r = q("SELECT * FROM tblRechte ORDER BY BENUTZER");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.text(1, "BENUTZER"), "GAST");
    EXPECT_EQ(r.text(1, "RB"), "95");
}

TEST_F(Sim, ValueFormatsAsOdbcReadsThem) {
    x("CREATE TABLE Werte (b bit, d datetime, sd smalldatetime, dt date, n numeric(19, 8), f "
      "float, c char(4), g uniqueidentifier, v varbinary(4))\n"
      "INSERT INTO Werte VALUES (1, '20.02.2013 14:05', '20130220 10:00:31', '20130220', 7.5, "
      "0.5, 'ab', "
      "'6f9619ff-8b86-d011-b42d-00c04fc964ff', 0x0AFF)");
    Rows r = q("SELECT * FROM Werte");
    EXPECT_EQ(r.text(0, "b"), "1");
    EXPECT_EQ(r.text(0, "d"), "2013-02-20 14:05:00.000");
    // The 31 seconds round the smalldatetime up to the next minute, 10:01.
    EXPECT_EQ(r.text(0, "sd"), "2013-02-20 10:01:00.000");
    EXPECT_EQ(r.text(0, "dt"), "2013-02-20");
    // numeric(19, 8) is written with all eight decimals.
    EXPECT_EQ(r.text(0, "n"), "7.50000000");
    EXPECT_EQ(r.text(0, "f"), "0.5");
    // char(4) pads 'ab' with two blanks.
    EXPECT_EQ(r.text(0, "c"), "ab  ");
    // The uniqueidentifier is written in upper case.
    EXPECT_EQ(r.text(0, "g"), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    // Binary comes back as hex digits without a prefix.
    EXPECT_EQ(r.text(0, "v"), "0AFF");
    EXPECT_EQ(r.columns[0].type, norvan::db::ColumnType::Bit);
    EXPECT_EQ(r.columns[1].type, norvan::db::ColumnType::DateTime);
}

TEST_F(Sim, VariablesAndControlFlow) {
    // The WHILE body is the single SET, which leaves @n at 3. Since @s reads 'Meier', the IF
    // branch runs and the ELSE does not.
    x("DECLARE @n int, @s varchar(10)\nSET @n = 0\nSELECT @s = Name FROM Adresse WHERE AdrNr = 1\n"
      "WHILE @n < 3 SET @n = @n + 1\n"
      "IF @n = 3 AND @s = 'Meier' BEGIN\n  UPDATE Adresse SET Ort = 'Drei' WHERE AdrNr = 2\nEND "
      "ELSE\n  UPDATE Adresse SET Ort = 'x'");
    EXPECT_EQ(one("SELECT Ort FROM Adresse WHERE AdrNr=2"), "Drei");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE Ort='x'"), "0");
}

TEST_F(Sim, RowCountIsTheLatestStatements) {
    // @@ROWCOUNT follows the INSERT of one row, not the UPDATE before it.
    EXPECT_EQ(one("UPDATE Adresse SET Ort = Ort WHERE AdrNr < 3\n"
                  "INSERT INTO Adresse (AdrNr) VALUES (10)\nSELECT @@ROWCOUNT"),
              "1");
    // The row 10 inserted by the first batch makes four rows. @n counts the 2 non-NULL Ort values
    // and the UPDATE touches 4 rows, so the result is 6.
    EXPECT_EQ(one("DECLARE @n int\nSELECT @n = COUNT(*) FROM Adresse WHERE Ort IS NOT NULL\n"
                  "UPDATE Adresse SET Ort = Ort\nSELECT @@ROWCOUNT + @n"),
              "6");
    // SET NOCOUNT ON itself sets @@ROWCOUNT to 0, which hides the DELETE's count.
    EXPECT_EQ(one("DELETE FROM Adresse WHERE AdrNr > 1\nSET NOCOUNT ON\nSELECT @@ROWCOUNT"), "0");
}

TEST_F(Sim, ParametersBindPositionally) {
    auto c = server.connect();
    c->open("Provider=SQLOLEDB.1;Initial Catalog=Norvan001;Data Source=x;");
    // Each ? takes the next value in order. std::monostate binds NULL, and the apostrophe in
    // O'Hara needs no escaping.
    c->execute("INSERT INTO Adresse (AdrNr, Name, Ort, Betrag) VALUES (?, ?, ?, ?)",
               {std::int64_t{7}, std::string("O'Hara"), std::monostate{}, 2.25});
    Rows r = c->query("SELECT Name, Ort, Betrag FROM Adresse WHERE AdrNr = ?", {std::int64_t{7}});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.text(0, "Name"), "O'Hara");
    EXPECT_FALSE(r.value(0, "Ort").has_value());
    EXPECT_EQ(r.text(0, "Betrag"), "2.25");
}

}  // namespace

namespace {

using namespace simtest;

TEST_F(Sim, StoredScalarFunctionsCanBeCalled) {
    // Starting from 20.02.1980, the loop adds a year until the date reaches 10.02.2013. It stops
    // at 20.02.2013, which is ten days later.
    x("create function fnDays2NextBirthday(@birthdate datetime, @today datetime)\nreturns "
      "integer\nas\nbegin\n"
      "declare @birthday datetime\nset @birthday = @birthdate\n"
      "while @birthday < @today set @birthday = dateadd(yy,1,@birthday)\nreturn "
      "datediff(dd,@today,@birthday)\nend\n");
    // PATINDEX finds the first non-digit and STUFF removes it, until none are left, so 'DE-12
    // a3x4' gives '1234'. For NULL, PATINDEX gives NULL, the loop never runs, and ISNULL returns
    // 0.
    x("CREATE FUNCTION udf_GetNumeric(@strAlphaNumeric VARCHAR(256))\nRETURNS "
      "VARCHAR(256)\nAS\nBEGIN\n"
      "DECLARE @intAlpha INT\nSET @intAlpha = PATINDEX('%[^0-9]%', @strAlphaNumeric)\nBEGIN\nWHILE "
      "@intAlpha > 0\nBEGIN\n"
      "SET @strAlphaNumeric = STUFF(@strAlphaNumeric, @intAlpha, 1, '')\n"
      "SET @intAlpha = PATINDEX('%[^0-9]%', @strAlphaNumeric )\nEND\nEND\nRETURN "
      "ISNULL(@strAlphaNumeric,0)\nEND\n");
    EXPECT_EQ(one("SELECT dbo.fnDays2NextBirthday('20.02.1980', '10.02.2013')"), "10");
    EXPECT_EQ(one("SELECT dbo.udf_GetNumeric('DE-12 a3x4')"), "1234");
    EXPECT_EQ(one("SELECT Norvan001.dbo.udf_GetNumeric(NULL)", "Norvan"), "0");
    // An unknown dbo-qualified name fails with the server's message for a missing function.
    EXPECT_EQ(error("SELECT dbo.fehlt(1)"),
              "Cannot find either column \"dbo\" or the user-defined function or aggregate "
              "\"dbo.fehlt\", or the name is ambiguous.");
}

}  // namespace
