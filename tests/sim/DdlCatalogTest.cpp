// DDL statements in their various spellings and the catalogue they leave.

#include <gtest/gtest.h>

#include "SimFixture.h"

namespace {

using namespace simtest;

struct DdlCase {
    const char* name;
    const char* statements;
    const char* query;     // answered in Norvan001
    const char* expected;  // rows joined by ";", columns by ","
};

std::string flatten(const Rows& r) {
    std::string out;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        if (i) out += ";";
        for (std::size_t k = 0; k < r.rows[i].size(); ++k) {
            if (k) out += ",";
            out += r.rows[i][k].value_or("NULL");
        }
    }
    return out;
}

const DdlCase kDdlCases[] = {
    {"BracketedCreateWithTrailingCommaAndOptions",
     "CREATE TABLE [dbo].[GuVKennz49] (\n [RimNr] [varchar] (4) NOT NULL ,\n [Kennz] [varchar](1) "
     "NOT NULL,\n"
     " [Bezeichnung] [varchar] (50) COLLATE Latin1_General_CI_AS NULL,\n"
     " CONSTRAINT [PK_GuVKennz49] PRIMARY KEY CLUSTERED ([RimNr] ASC, [Kennz] ASC)\n"
     "  WITH (PAD_INDEX = OFF, IGNORE_DUP_KEY = OFF) ON [PRIMARY],\n) ON [PRIMARY] TEXTIMAGE_ON "
     "[PRIMARY]",
     "SELECT c.COLUMN_NAME, c.DATA_TYPE, c.CHARACTER_MAXIMUM_LENGTH, c.IS_NULLABLE FROM "
     "Information_Schema.Columns c "
     "WHERE c.TABLE_NAME='GuVKennz49' ORDER BY c.ORDINAL_POSITION",
     "RimNr,varchar,4,NO;Kennz,varchar,1,NO;Bezeichnung,varchar,50,YES"},
    {"InlineKeyAndDefaultAndIdentity",
     "CREATE TABLE tblVersion (ID int IDENTITY (1, 1) PRIMARY KEY, Version varchar(10) CONSTRAINT "
     "DF_V DEFAULT ('0'),"
     " Datum datetime NOT NULL DEFAULT (getdate()), Betrag numeric(18, 8) NULL, Text2 varchar(max) "
     "NULL, Wert money)",
     "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, "
     "IS_NULLABLE, COLUMN_DEFAULT "
     "FROM Information_Schema.Columns WHERE TABLE_NAME='tblVersion'",
     "ID,int,NULL,10,0,NO,NULL;Version,varchar,10,NULL,NULL,YES,('0');Datum,datetime,NULL,NULL,"
     "NULL,NO,(getdate());"
     "Betrag,numeric,NULL,18,8,YES,NULL;Text2,varchar,-1,NULL,NULL,YES,NULL;Wert,money,NULL,19,4,"
     "YES,NULL"},
    {"SysobjectsListsTablesConstraintsAndFunctions",
     "CREATE TABLE dbo.GuVKennz (RimNr varchar (4) NOT NULL, Kennz Varchar (1) NOT NULL, "
     "Bezeichnung varchar (50) NOT NULL)\n"
     "ALTER TABLE [dbo].[GuVKennz]  ADD CONSTRAINT [PK_GuVKennz] PRIMARY KEY CLUSTERED "
     "([RimNr],[Kennz]) ON [PRIMARY]\n"
     "CREATE TABLE dbo.GuVKennzD (RimNr varchar (4) NOT NULL, Kennz Varchar (1) NOT NULL, Nr int "
     "NOT NULL)\n"
     "ALTER TABLE [dbo].[GuVKennzD]  WITH CHECK ADD  CONSTRAINT [FK_GuVKennzD_GuVKennz] FOREIGN "
     "KEY([RimNr],[Kennz])\n"
     "REFERENCES [dbo].[GuVKennz] ([RimNr],[Kennz]) ON UPDATE CASCADE ON DELETE CASCADE\n"
     "ALTER TABLE GuVKennzD ADD CONSTRAINT DF_Nr DEFAULT 0 FOR Nr",
     "SELECT name, xtype FROM sysobjects WHERE name LIKE '%GuV%' OR name='DF_Nr' ORDER BY name",
     "DF_Nr,D ;FK_GuVKennzD_GuVKennz,F ;GuVKennz,U ;GuVKennzD,U ;PK_GuVKennz,PK"},
    {"NonclusteredIndexIsFoundByNameInSysIndexes",
     "CREATE NONCLUSTERED INDEX IX_Ort ON Adresse (Ort, Name)\nCREATE UNIQUE INDEX [IX_Name] ON "
     "[dbo].[Adresse] ([Name] DESC) WITH (IGNORE_DUP_KEY = OFF) ON [PRIMARY]",
     "SELECT name, indid FROM SysIndexes WHERE Name IN ('IX_Ort', 'ix_name', 'PK_Adresse') ORDER "
     "BY indid",
     "PK_Adresse,1;IX_Ort,2;IX_Name,3"},
    {"IfExistsDropTable",
     "CREATE TABLE F5KontKulturverein (KONTONR int NOT NULL)\n"
     "IF EXISTS (SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME "
     "='F5KontKulturverein') DROP  TABLE F5KontKulturverein\n"
     "IF EXISTS (SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME "
     "='F5KontKulturverein') DROP TABLE F5KontKulturverein",
     "SELECT COUNT(*) FROM sysobjects WHERE name='F5KontKulturverein'", "0"},
    {"AddIdentityColumnNumbersExistingRows",
     "ALTER TABLE dbo.Adresse ADD LfdNr  INT IDENTITY (1,1) NOT NULL",
     "SELECT AdrNr, LfdNr FROM Adresse ORDER BY AdrNr", "1,1;2,2;3,3"},
    {"AddNotNullColumnWithDefaultFillsRows",
     "ALTER TABLE dbo.Adresse ADD Aktiv  char (1) NOT NULL DEFAULT 'J', Notiz varchar(10) NULL "
     "DEFAULT 'x',\n"
     " Merk varchar(10) NULL DEFAULT 'y' WITH VALUES",
     "SELECT Aktiv, Notiz, Merk FROM Adresse WHERE AdrNr=2", "J,NULL,y"},
    {"AlterColumnWidensAndKeepsValues",
     "ALTER TABLE Norvan001.dbo.Adresse ALTER COLUMN Name  Varchar (50) Null",
     "SELECT CHARACTER_MAXIMUM_LENGTH, (SELECT Name FROM Adresse WHERE AdrNr=1) FROM "
     "Norvan001.Information_Schema.Columns "
     "WHERE Table_Catalog='Norvan001' AND Table_Schema='dbo' AND Table_Name='Adresse' AND "
     "Column_Name='Name'",
     "50,Meier"},
    {"AlterColumnLengthUnderADefault",
     "ALTER TABLE Adresse ADD Land varchar(2) NULL CONSTRAINT DF_Land DEFAULT 'DE'\nALTER TABLE "
     "Adresse ALTER COLUMN Land varchar(3) NULL",
     "SELECT CHARACTER_MAXIMUM_LENGTH, COLUMN_DEFAULT FROM Information_Schema.Columns WHERE "
     "Column_Name='Land'",
     "3,('DE')"},
    {"AlterColumnToMax", "ALTER TABLE Adresse ALTER COLUMN Ort varchar(max) NULL",
     "SELECT CHARACTER_MAXIMUM_LENGTH FROM Information_Schema.Columns WHERE Column_Name='Ort'",
     "-1"},
    {"DropColumnAndDropConstraint",
     "ALTER TABLE Adresse DROP CONSTRAINT PK_Adresse\nALTER TABLE dbo.Adresse DROP COLUMN Betrag",
     "SELECT (SELECT COUNT(*) FROM sysobjects WHERE name='PK_Adresse'), COUNT(*) FROM "
     "Information_Schema.Columns WHERE TABLE_NAME='Adresse'",
     "0,3"},
    {"FunctionsViewsAndProceduresAreStored",
     "create function fnDays2NextBirthday(@birthdate datetime, @today datetime)\nreturns "
     "integer\nas\nbegin\n"
     "declare @birthday datetime\nset @birthday = @birthdate\nwhile @birthday < @today set "
     "@birthday = dateadd(yy,1,@birthday)\n"
     "return datediff(dd,@today,@birthday)\nend\n",
     "SELECT ROUTINE_NAME, ROUTINE_TYPE FROM Information_schema.Routines\nWHERE Specific_schema = "
     "'dbo'\n"
     "AND specific_name = 'fnDays2NextBirthday'\nAND Routine_Type = 'FUNCTION'\n",
     "fnDays2NextBirthday,FUNCTION"},
    {"ViewsAndProceduresAreStoredAndDropped",
     "CREATE VIEW vAdr AS SELECT Name FROM Adresse\nGO\nCREATE PROCEDURE pAdr AS SELECT 1\nGO\n"
     "CREATE FUNCTION f1() RETURNS int AS BEGIN RETURN 1 END\nGO\nGRANT EXECUTE ON dbo.f1 TO "
     "Public\nDROP FUNCTION f1\nDROP VIEW IF EXISTS vNix",
     "SELECT name, xtype FROM sysobjects WHERE xtype IN ('V', 'P', 'FN') ORDER BY name",
     "pAdr,P ;vAdr,V "},
    {"ClusteredIndexAfterDroppingTheKey",
     "ALTER TABLE Adresse DROP CONSTRAINT PK_Adresse\nCREATE CLUSTERED INDEX IX_C ON Adresse "
     "(Name)",
     "SELECT i.name, i.type_desc, c.column_id FROM sys.indexes i JOIN sys.index_columns c ON "
     "c.object_id = i.object_id "
     "AND c.index_id = i.index_id WHERE OBJECT_NAME(i.object_id) = 'Adresse'",
     "IX_C,CLUSTERED,2"},
    {"NoCheckForeignKeyKeepsViolatingRows",
     "CREATE TABLE K (AdrNr int NULL)\nINSERT INTO K VALUES (9)\n"
     "ALTER TABLE [dbo].[K] WITH NOCHECK ADD CONSTRAINT [FK_K] FOREIGN KEY ([AdrNr]) REFERENCES "
     "[dbo].[Adresse] ([AdrNr])",
     "SELECT COUNT(*), (SELECT COUNT(*) FROM sys.foreign_keys WHERE name = 'FK_K') FROM K", "1,1"},
    {"EveryColumnType",
     "CREATE TABLE Typen (a int, b bigint, c smallint, d tinyint, e bit, f decimal(9,2), g "
     "numeric(5), h money,\n"
     " i smallmoney, j float, k real, l char(3), m varchar(max), n nchar(2), o nvarchar(10), p "
     "text, q ntext,\n"
     " r datetime, s smalldatetime, t date, u time, v image, w varbinary(max), x uniqueidentifier)",
     "SELECT DATA_TYPE + ':' + ISNULL(CAST(CHARACTER_MAXIMUM_LENGTH AS varchar), '') + ':' + "
     "ISNULL(CAST(NUMERIC_PRECISION AS varchar), '') FROM Information_Schema.Columns WHERE "
     "TABLE_NAME = 'Typen'",
     "int::10;bigint::19;smallint::5;tinyint::3;bit::;decimal::9;numeric::5;money::19;smallmoney::"
     "10;float::53;"
     "real::24;char:3:;varchar:-1:;nchar:2:;nvarchar:10:;text:2147483647:;ntext:1073741823:;"
     "datetime::;"
     "smalldatetime::;date::;time::;image:2147483647:;varbinary:-1:;uniqueidentifier::"},
    {"GrantAndSetOptionsAreAccepted",
     "SET ANSI_NULLS ON\nSET QUOTED_IDENTIFIER ON\nSET DATEFORMAT dmy\nSET NOCOUNT ON\nGRANT "
     "SELECT ON Adresse TO public\nSET ANSI_PADDING, ANSI_WARNINGS ON\nSET XACT_ABORT OFF\n"
     "SET DATEFIRST 1\nCREATE INDEX IX_O ON Adresse (Ort) WITH FILLFACTOR = 90, IGNORE_DUP_KEY = "
     "OFF",
     "SELECT COUNT(*) FROM Adresse", "3"},
};

class DdlTable : public Sim, public ::testing::WithParamInterface<DdlCase> {};

TEST_P(DdlTable, LeavesTheCatalogue) {
    const DdlCase& c = GetParam();
    server.runScript(std::string("USE Norvan001\nGO\n") + c.statements);
    EXPECT_EQ(flatten(q(c.query)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Statements, DdlTable, ::testing::ValuesIn(kDdlCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Sim, DropPrimaryKeyQueryFindsTheKeyByTableName) {
    const std::string query =
        " SELECT  distinct i.name AS IndexName\r\n"
        " FROM    sys.indexes AS i INNER JOIN\r\n"
        " sys.index_columns AS ic ON  i.OBJECT_ID = ic.OBJECT_ID\r\n"
        " AND i.index_id = ic.index_id\r\n"
        " WHERE   i.is_primary_key = 1\r\n"
        " and OBJECT_NAME(ic.OBJECT_ID)='Adresse'\r\n";
    Rows r = q(query);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.text(0, "IndexName"), "PK_Adresse");
    x("ALTER TABLE dbo.Adresse\n DROP CONSTRAINT PK_Adresse");
    EXPECT_TRUE(q(query).empty());
}

TEST_F(Sim, ForeignKeysCascadeAndRefuse) {
    x("CREATE TABLE dbo.AdrFunktion (AdrNr integer NOT NULL, Funktion Varchar(80) NOT NULL, Nr "
      "integer NULL)\n"
      "ALTER TABLE [dbo].[AdrFunktion]  ADD CONSTRAINT [PK_AdrFunktion] PRIMARY KEY CLUSTERED "
      "([AdrNr],[Funktion]) ON [PRIMARY]\n"
      "ALTER TABLE [dbo].[AdrFunktion]  WITH CHECK ADD  CONSTRAINT [FK_AdrFunktion_Adresse] "
      "FOREIGN KEY([AdrNr])\n"
      "REFERENCES [dbo].[Adresse] ([AdrNr])\nON UPDATE CASCADE    \nON DELETE CASCADE\n"
      "INSERT INTO AdrFunktion (AdrNr, Funktion, Nr) SELECT AdrNr, Name, 1 FROM Adresse WHERE "
      "(Name IS NOT NULL OR Name<>'')");
    EXPECT_EQ(one("SELECT COUNT(*) FROM AdrFunktion"), "3");
    EXPECT_EQ(error("INSERT INTO AdrFunktion (AdrNr, Funktion) VALUES (9, 'x')"),
              "The INSERT statement conflicted with the FOREIGN KEY constraint "
              "\"FK_AdrFunktion_Adresse\". The conflict occurred "
              "in database \"Norvan001\", table \"dbo.Adresse\", column 'AdrNr'.\nThe statement "
              "has been terminated.");
    x("UPDATE Adresse SET AdrNr=20 WHERE AdrNr=2");
    EXPECT_EQ(one("SELECT COUNT(*) FROM AdrFunktion WHERE AdrNr=20"), "1");
    x("DELETE FROM Adresse WHERE AdrNr=1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM AdrFunktion"), "2");

    x("CREATE TABLE Kind (ID int NOT NULL, AdrNr int NULL, CONSTRAINT FK_Kind FOREIGN KEY (AdrNr) "
      "REFERENCES Adresse (AdrNr))\n"
      "INSERT INTO Kind VALUES (1, 3), (2, NULL)");
    EXPECT_EQ(
        error("DELETE Adresse WHERE AdrNr=3"),
        "The DELETE statement conflicted with the REFERENCE constraint \"FK_Kind\". The conflict "
        "occurred in database "
        "\"Norvan001\", table \"dbo.Kind\", column 'AdrNr'.\nThe statement has been terminated.");
    EXPECT_EQ(
        error("DROP TABLE Adresse"),
        "Could not drop object 'Adresse' because it is referenced by a FOREIGN KEY constraint.");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse"), "2");
}

TEST_F(Sim, ThreePartNamesReachOtherDatabases) {
    x("CREATE TABLE GuVKennzD (RimNr varchar(4) NOT NULL, Kennz varchar(1) NOT NULL)\n"
      "INSERT INTO GuVKennzD VALUES ('I', 'A'), ('II', 'B')",
      "Norvan");
    x("CREATE TABLE GuVKennzD (RimNr varchar(4) NOT NULL, Kennz varchar(1) NOT NULL)\n"
      "INSERT INTO GuVKennzD VALUES ('I', 'A')");
    x("INSERT INTO Norvan001.dbo.GuVKennzD (RimNr, Kennz) SELECT RimNr, Kennz FROM "
      "Norvan.dbo.GuVKennzD\n"
      " WHERE NOT EXISTS (SELECT D.* FROM Norvan001..GuVKennzD AS D WHERE D.RimNr=GuVKennzD.RimNr "
      "AND D.Kennz=GuVKennzD.Kennz)",
      "Norvan");
    EXPECT_EQ(one("SELECT COUNT(*) FROM [Norvan001].[dbo].[GuVKennzD]", "Norvan"), "2");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Norvan001.Information_Schema.Columns WHERE "
                  "TABLE_NAME='GuVKennzD'",
                  "master"),
              "2");
}

TEST_F(Sim, ViewsReadAsTheirSelect) {
    x("CREATE VIEW dbo.vOrte (Stadt, Anzahl) AS SELECT Ort, COUNT(*) FROM Adresse WHERE Ort IS NOT "
      "NULL GROUP BY Ort");
    EXPECT_EQ(one("SELECT Anzahl FROM Norvan001.dbo.vOrte v WHERE v.Stadt = 'KÖLN'", "Norvan"),
              "1");
    x("INSERT INTO Adresse (AdrNr, Ort) VALUES (4, 'Köln')");
    EXPECT_EQ(one("SELECT Anzahl FROM vOrte WHERE Stadt = 'Köln'"), "2");
    EXPECT_EQ(one("SELECT DATA_TYPE FROM Information_Schema.Columns WHERE TABLE_NAME = 'vOrte' AND "
                  "COLUMN_NAME = 'Anzahl'"),
              "int");
}

TEST_F(Sim, UseChangesTheCurrentDatabaseOfTheConnection) {
    auto c = server.connect();
    c->open("Provider=SQLOLEDB.1;Initial Catalog={Norvan};Data Source=x;");
    EXPECT_EQ(c->database(), "Norvan");
    c->execute("USE norvan001");
    EXPECT_EQ(c->database(), "Norvan001");
    EXPECT_EQ(c->query("SELECT COUNT(*) AS n FROM Adresse").text(0, "n"), "3");
}

}  // namespace
