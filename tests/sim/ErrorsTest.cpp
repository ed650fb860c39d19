// Failures with SQL Server's messages, batch behaviour and strictness.

#include <gtest/gtest.h>

#include "SimFixture.h"

namespace {

using namespace simtest;

struct ErrorCase {
    const char* name;
    const char* statement;
    const char* message;
};

const ErrorCase kErrors[] = {
    {"DuplicateColumn", "ALTER TABLE dbo.Adresse ADD Ort  varchar (30) NULL",
     "Column names in each table must be unique. Column name 'Ort' in table 'Adresse' is specified "
     "more than once."},
    {"ExistingObject", "CREATE TABLE adresse (x int)",
     "There is already an object named 'adresse' in the database."},
    {"InvalidObject", "SELECT * FROM Nirgends", "Invalid object name 'Nirgends'."},
    {"InvalidColumn", "SELECT Nirgends FROM Adresse", "Invalid column name 'Nirgends'."},
    {"NotAConstraint", "ALTER TABLE dbo.Adresse\n DROP CONSTRAINT PK_Falsch",
     "'PK_Falsch' is not a constraint.\nCould not drop constraint. See previous errors."},
    {"DuplicateKey", "INSERT INTO Adresse (AdrNr, Name) VALUES (2, 'x')",
     "Violation of PRIMARY KEY constraint 'PK_Adresse'. Cannot insert duplicate key in object "
     "'dbo.Adresse'. "
     "The duplicate key value is (2).\nThe statement has been terminated."},
    {"DropKeyColumn", "ALTER TABLE Adresse DROP COLUMN AdrNr",
     "The object 'PK_Adresse' is dependent on column 'AdrNr'.\n"
     "ALTER TABLE DROP COLUMN AdrNr failed because one or more objects access this column."},
    {"AlterKeyColumn", "ALTER TABLE Adresse ALTER COLUMN AdrNr bigint NOT NULL",
     "The object 'PK_Adresse' is dependent on column 'AdrNr'.\n"
     "ALTER TABLE ALTER COLUMN AdrNr failed because one or more objects access this column."},
    {"AlterColumnTypeUnderADefault",
     "ALTER TABLE Adresse ADD Rating int NULL CONSTRAINT DF_Rating DEFAULT 100\n"
     "ALTER TABLE Adresse ALTER COLUMN Rating varchar(5) NULL\nALTER TABLE Adresse ALTER COLUMN "
     "Rating float NULL",
     "The object 'DF_Rating' is dependent on column 'Rating'.\n"
     "ALTER TABLE ALTER COLUMN Rating failed because one or more objects access this column.\n"
     "The object 'DF_Rating' is dependent on column 'Rating'.\n"
     "ALTER TABLE ALTER COLUMN Rating failed because one or more objects access this column."},
    {"NarrowBelowStoredValues", "ALTER TABLE Adresse ALTER COLUMN Name varchar(3) NULL",
     "String or binary data would be truncated.\nThe statement has been terminated."},
    {"InsertTooLong",
     "INSERT INTO Adresse (AdrNr, Ort) VALUES (9, '1234567890123456789012345678901')",
     "String or binary data would be truncated.\nThe statement has been terminated."},
    {"NotNullOverNulls", "ALTER TABLE Adresse ALTER COLUMN Ort varchar(30) NOT NULL",
     "Cannot insert the value NULL into column 'Ort', table 'Norvan001.dbo.Adresse'; column does "
     "not allow nulls. "
     "UPDATE fails.\nThe statement has been terminated."},
    {"InsertNull", "INSERT INTO Adresse (Name) VALUES ('x')",
     "Cannot insert the value NULL into column 'AdrNr', table 'Norvan001.dbo.Adresse'; column does "
     "not allow nulls. "
     "INSERT fails.\nThe statement has been terminated."},
    {"FewerValues", "INSERT INTO Adresse (AdrNr, Name) VALUES (9)",
     "There are more columns in the INSERT statement than values specified in the VALUES clause. "
     "The number of values in "
     "the VALUES clause must match the number of columns specified in the INSERT statement."},
    {"MoreValues", "INSERT INTO Adresse (AdrNr) VALUES (9, 'x')",
     "There are fewer columns in the INSERT statement than values specified in the VALUES clause. "
     "The number of values in "
     "the VALUES clause must match the number of columns specified in the INSERT statement."},
    {"WrongValueCountWithoutList", "INSERT INTO Adresse VALUES (9, 'x')",
     "Column name or number of supplied values does not match table definition."},
    {"AlterMissingTable", "ALTER TABLE dbo.Fehlt ADD x int NULL",
     "Cannot find the object \"dbo.Fehlt\" because it does not exist or you do not have "
     "permissions."},
    {"DropMissingColumn", "ALTER TABLE Adresse DROP COLUMN Fehlt",
     "ALTER TABLE DROP COLUMN failed because column 'Fehlt' does not exist in table 'Adresse'."},
    {"UpdateMissingColumn", "UPDATE Adresse SET Fehlt = 1", "Invalid column name 'Fehlt'."},
    {"IndexOnMissingColumn", "CREATE NONCLUSTERED INDEX IX_F ON Adresse (Fehlt)",
     "Column name 'Fehlt' does not exist in the target table or view."},
    {"IndexWithoutColumns", "CREATE NONCLUSTERED INDEX IX_F ON Adresse ()",
     "Incorrect syntax near ')'."},
    {"FunctionNamedLikeATable", "CREATE FUNCTION Adresse() RETURNS int AS BEGIN RETURN 1 END",
     "There is already an object named 'Adresse' in the database."},
    {"AlterMissingColumn", "ALTER TABLE Adresse ALTER COLUMN Fehlt varchar(3) NULL",
     "ALTER TABLE ALTER COLUMN failed because column 'Fehlt' does not exist in table 'Adresse'."},
    {"SecondPrimaryKey", "ALTER TABLE Adresse ADD CONSTRAINT PK_Zwei PRIMARY KEY (Name)",
     "Table 'Adresse' already has a primary key defined on it.\nCould not create constraint or "
     "index. See previous errors."},
    {"IndexNameTaken", "CREATE NONCLUSTERED INDEX PK_Adresse ON Adresse (Name)",
     "The operation failed because an index or statistics with name 'PK_Adresse' already exists on "
     "table 'dbo.Adresse'."},
    {"WholeNumberOverflow", "UPDATE Adresse SET Betrag = CAST(4611686018427387904 AS bigint) * 2",
     "Arithmetic overflow error converting expression to data type bigint.\nThe statement has "
     "been terminated."},
    {"DecimalWithinPrecisionOverflow", "UPDATE Adresse SET Betrag = 123456789",
     "Arithmetic overflow error converting int to data type numeric.\nThe statement has "
     "been terminated."},
    {"ConversionFailed", "INSERT INTO Adresse (AdrNr) VALUES ('abc')",
     "Conversion failed when converting the varchar value 'abc' to data type int."},
    {"ImpossibleDate", "SELECT CAST('31.02.2013' AS datetime)",
     "The conversion of a varchar data type to a datetime data type resulted in an out-of-range "
     "value."},
    // Read day first, this is the 2nd of the 20th month.
    {"DashedDateReadDayFirst", "SELECT CAST('2013-02-20' AS datetime)",
     "The conversion of a varchar data type to a datetime data type resulted in an out-of-range "
     "value."},
    {"MissingDatabase", "USE Nirgends",
     "Database 'Nirgends' does not exist. Make sure that the name is entered correctly."},
    {"SyntaxError", "SELECT * FROM Adresse WHERE", "Incorrect syntax near 'WHERE'."},
    {"UnsupportedStatement", "MERGE Adresse USING x ON 1=1",
     "Simulated server: unsupported statement: MERGE Adresse USING x ON 1=1"},
    {"UnsupportedIndexOption",
     "CREATE UNIQUE INDEX IX ON Adresse (Name) WITH (IGNORE_DUP_KEY = ON)",
     "Simulated server: unsupported statement: IGNORE_DUP_KEY = ON)"},
    {"UnsupportedCollation", "CREATE TABLE T (x varchar(5) COLLATE Latin1_General_CS_AS)",
     "Simulated server: unsupported statement: Latin1_General_CS_AS)"},
    {"UnsupportedFunction", "SELECT SOUNDEX(Name) FROM Adresse",
     "Simulated server: unsupported function: SOUNDEX"},
    {"UnsupportedFunctionInCondition", "SELECT 1 FROM Adresse WHERE IIF(AdrNr = 1, 1, 0) = 1",
     "Simulated server: unsupported function: IIF"},
    {"UnsupportedNullsOption", "SET ANSI_NULLS OFF",
     "Simulated server: unsupported statement: SET ANSI_NULLS OFF"},
    {"UnsupportedImplicitTransactions", "SET NOCOUNT ON\nSET IMPLICIT_TRANSACTIONS ON",
     "Simulated server: unsupported statement: SET IMPLICIT_TRANSACTIONS ON"},
    {"UnsupportedYearFirstDates", "SET DATEFORMAT ymd",
     "Simulated server: unsupported statement: DATEFORMAT ymd"},
    {"UnsupportedLanguage", "SET LANGUAGE us_english",
     "Simulated server: unsupported statement: LANGUAGE us_english"},
    {"UnsupportedFirstWeekday", "SET DATEFIRST 8",
     "Simulated server: unsupported statement: DATEFIRST 8"},
    {"UnsupportedOldIndexOption", "CREATE UNIQUE INDEX IX ON Adresse (Name) WITH IGNORE_DUP_KEY",
     "Simulated server: unsupported statement: IGNORE_DUP_KEY"},
    {"UnsupportedIncludedColumns", "CREATE INDEX IX ON Adresse (Ort) INCLUDE (Name)",
     "Simulated server: unsupported statement: INCLUDE (Name)"},
    {"UnsupportedCheckConstraint", "ALTER TABLE Adresse ADD CONSTRAINT CK_A CHECK (AdrNr > 0)",
     "Simulated server: unsupported statement: CHECK (AdrNr > 0)"},
    {"UnsupportedTemporaryTable", "CREATE TABLE #Liste (x int)",
     "Simulated server: unsupported statement: temporary table #Liste"},
    {"UnsupportedLastIdentity", "SELECT SCOPE_IDENTITY()",
     "Simulated server: unsupported function: SCOPE_IDENTITY"},
    {"UnsupportedDecimalPrecision", "CREATE TABLE T (x decimal(39, 2))",
     "Simulated server: unsupported statement: decimal(39, 2))"},
    {"UnsupportedSavepoint", "BEGIN TRANSACTION\nSAVE TRANSACTION vorher",
     "Simulated server: unsupported statement: SAVE TRANSACTION vorher"},
    {"UnsupportedProcedureCall", "EXEC sp_rename 'Adresse.Ort', 'Stadt', 'COLUMN'",
     "Simulated server: unsupported statement: EXEC sp_rename 'Adresse.Ort', 'Stadt', 'COLUMN'"},
    {"UniqueIndexViolation",
     "CREATE UNIQUE NONCLUSTERED INDEX IX_Ort ON Adresse (Ort)\nINSERT INTO Adresse (AdrNr, Ort) "
     "VALUES (9, 'berlin')",
     "Cannot insert duplicate key row in object 'dbo.Adresse' with unique index 'IX_Ort'. The "
     "duplicate key value is (berlin).\n"
     "The statement has been terminated."},
    {"ConstraintOfAnotherTable",
     "CREATE TABLE T (x int)\nALTER TABLE dbo.T\n DROP CONSTRAINT PK_Adresse",
     "'PK_Adresse' is not a constraint.\nCould not drop constraint. See previous errors."},
    {"GrantOnMissingObject", "GRANT EXECUTE ON dbo.fFalligkeitDatum TO Public",
     "Cannot find the object 'fFalligkeitDatum', because it does not exist or you do not have "
     "permission."},
    {"DropMissingTable", "DROP TABLE Fehlt",
     "Cannot drop the table 'Fehlt', because it does not exist or you do not have permission."},
    {"CreateFunctionNotFirst", "SELECT 1\nCREATE FUNCTION f() RETURNS int AS BEGIN RETURN 1 END",
     "'CREATE FUNCTION' must be the first statement in a query batch."},
    {"ForeignKeyOverExistingRows",
     "CREATE TABLE K (AdrNr int NULL)\nINSERT INTO K VALUES (9)\n"
     "ALTER TABLE K WITH CHECK ADD CONSTRAINT FK_K FOREIGN KEY (AdrNr) REFERENCES Adresse (AdrNr)",
     "The ALTER TABLE statement conflicted with the FOREIGN KEY constraint \"FK_K\". The conflict "
     "occurred in database "
     "\"Norvan001\", table \"dbo.Adresse\", column 'AdrNr'.\nCould not create constraint or index. "
     "See previous errors."},
    {"PrimaryKeyOverDuplicates",
     "CREATE TABLE K (ID int NOT NULL)\nINSERT INTO K VALUES (1), (1)\nALTER TABLE K ADD "
     "CONSTRAINT PK_K PRIMARY KEY CLUSTERED (ID) ON [PRIMARY]",
     "The CREATE UNIQUE INDEX statement terminated because a duplicate key was found for the "
     "object name 'dbo.K' and the "
     "index name 'PK_K'. The duplicate key value is (1).\nCould not create constraint or index. "
     "See previous errors.\n"
     "The statement has been terminated."},
    {"PrimaryKeyOnNullableColumn",
     "ALTER TABLE Adresse DROP CONSTRAINT PK_Adresse\nALTER TABLE Adresse ADD CONSTRAINT PK_N "
     "PRIMARY KEY (Name)",
     "Cannot define PRIMARY KEY constraint on nullable column in table 'Adresse'.\n"
     "Could not create constraint or index. See previous errors."},
    {"AddNotNullWithoutDefault", "ALTER TABLE Adresse ADD Neu int NOT NULL",
     "ALTER TABLE only allows columns to be added that can contain nulls, or have a DEFAULT "
     "definition specified, or the "
     "column being added is an identity or timestamp column, or alternatively if none of the "
     "previous conditions are "
     "satisfied the table must be empty to allow addition of this column. Column 'Neu' cannot be "
     "added to non-empty table "
     "'Adresse' because it does not satisfy these conditions."},
    {"SubqueryWithSeveralRows", "UPDATE Adresse SET Name = (SELECT Name FROM Adresse)",
     "Subquery returned more than 1 value. This is not permitted when the subquery follows =, !=, "
     "<, <= , >, >= or when "
     "the subquery is used as an expression.\nThe statement has been terminated."},
    {"AmbiguousDeleteTarget",
     "DELETE Adresse FROM Adresse a INNER JOIN Adresse b ON b.AdrNr = a.AdrNr",
     "The table 'Adresse' is ambiguous."},
    {"ExplicitIdentityValue",
     "CREATE TABLE T (ID int IDENTITY(1,1), N int)\nINSERT INTO T (ID, N) VALUES (5, 1)",
     "Cannot insert explicit value for identity column in table 'T' when IDENTITY_INSERT is set to "
     "OFF."},
};

class ErrorTable : public Sim, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTable, CarriesTheServersMessage) {
    EXPECT_EQ(error(GetParam().statement), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorTable, ::testing::ValuesIn(kErrors),
                         [](const auto& param) { return std::string(param.param.name); });

// Numbers a type or an identity cannot take are a syntax error, as on the
// server, not an escaped conversion exception (found by fuzzing).
TEST_F(Sim, NumbersATypeCannotTakeAreSyntaxErrors) {
    for (const char* statement : {
             "CREATE TABLE T (x varchar(.0) NULL)",
             "CREATE TABLE T (x varchar(99999999999) NULL)",
             "CREATE TABLE T (x decimal(12, 2.5) NULL)",
             "CREATE TABLE T (x int IDENTITY(99999999999999999999, 1))",
             "CREATE TABLE T (x int IDENTITY(1.5, 1))",
         })
        EXPECT_TRUE(error(statement).starts_with("Incorrect syntax near")) << statement;
}

TEST_F(Sim, FailedStatementsChangeNothing) {
    error("ALTER TABLE Adresse ALTER COLUMN Name varchar(3) NULL");
    error("INSERT INTO Adresse (AdrNr, Name) VALUES (7, 'a'), (8, 'b'), (2, 'c')");
    error("ALTER TABLE Adresse ADD Neu int NOT NULL");
    error("ALTER TABLE Adresse DROP CONSTRAINT PK_Adresse, PK_Falsch");
    error("ALTER TABLE Adresse DROP CONSTRAINT PK_Adresse, PK_Adresse");
    EXPECT_EQ(one("SELECT COUNT(*) FROM sysobjects WHERE name = 'PK_Adresse'"), "1");
    x("CREATE TABLE K (ID int NOT NULL, R int NULL)");
    error(
        "ALTER TABLE K ADD CONSTRAINT PK_K PRIMARY KEY (ID), CONSTRAINT DF_K DEFAULT 1 FOR R,\n"
        " CONSTRAINT FK_K FOREIGN KEY (R) REFERENCES Fehlt (x)");
    EXPECT_EQ(one("SELECT COUNT(*) FROM sysobjects WHERE parent_obj = OBJECT_ID('K')"), "0");
    x("ALTER TABLE K ADD CONSTRAINT PK_K PRIMARY KEY (ID), CONSTRAINT DF_K DEFAULT 1 FOR R");
    EXPECT_EQ(one("SELECT COUNT(*) FROM sysobjects WHERE parent_obj = OBJECT_ID('K')"), "2");
    EXPECT_EQ(one("SELECT CHARACTER_MAXIMUM_LENGTH FROM Information_Schema.Columns WHERE "
                  "COLUMN_NAME='Name'"),
              "40");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse"), "3");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Information_Schema.Columns WHERE COLUMN_NAME='Neu'"), "0");
}

TEST_F(Sim, StatementErrorsLetTheBatchGoOnButNameErrorsEndIt) {
    // 2627 ends its statement only; the statements around it take effect and the error is raised.
    EXPECT_EQ(
        error("INSERT INTO Adresse (AdrNr) VALUES (10)\nINSERT INTO Adresse (AdrNr) VALUES (1)\n"
              "INSERT INTO Adresse (AdrNr) VALUES (11)"),
        "Violation of PRIMARY KEY constraint 'PK_Adresse'. Cannot insert duplicate key in object "
        "'dbo.Adresse'. "
        "The duplicate key value is (1).\nThe statement has been terminated.");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE AdrNr IN (10, 11)"), "2");
    // 208 ends the batch: the statement before it stays, the one after it never runs.
    EXPECT_EQ(error("INSERT INTO Adresse (AdrNr) VALUES (12)\nINSERT INTO Fehlt (x) VALUES (1)\n"
                    "INSERT INTO Adresse (AdrNr) VALUES (13)"),
              "Invalid object name 'Fehlt'.");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE AdrNr IN (12, 13)"), "1");
    // So does a failed conversion.
    error(
        "INSERT INTO Adresse (AdrNr) VALUES (15)\nUPDATE Adresse SET Betrag = 'x'\nINSERT INTO "
        "Adresse (AdrNr) VALUES (16)");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE AdrNr IN (15, 16)"), "1");
    // A syntax error anywhere means nothing of the batch runs.
    error("INSERT INTO Adresse (AdrNr) VALUES (14)\nSELECT FROM");
    EXPECT_EQ(one("SELECT COUNT(*) FROM Adresse WHERE AdrNr=14"), "0");
}

TEST_F(Sim, TwoFailuresInOneBatchReportBoth) {
    EXPECT_EQ(
        error("INSERT INTO Adresse (AdrNr) VALUES (1)\nINSERT INTO Adresse (AdrNr) VALUES (2)"),
        "Violation of PRIMARY KEY constraint 'PK_Adresse'. Cannot insert duplicate key in object "
        "'dbo.Adresse'. "
        "The duplicate key value is (1).\nThe statement has been terminated.\n"
        "Violation of PRIMARY KEY constraint 'PK_Adresse'. Cannot insert duplicate key in object "
        "'dbo.Adresse'. "
        "The duplicate key value is (2).\nThe statement has been terminated.");
}

TEST_F(Sim, DiagnosticsCarryNumbers) {
    try {
        x("SELECT * FROM Nirgends");
        FAIL();
    } catch (const Error& e) {
        ASSERT_EQ(e.diagnostics().size(), 1u);
        EXPECT_EQ(e.diagnostics()[0].nativeError, 208);
        EXPECT_EQ(e.diagnostics()[0].sqlState, "42S02");
    }
}

}  // namespace
