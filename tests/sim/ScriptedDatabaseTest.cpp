// Scripts of whole databases as Management Studio's script generator writes them: what they
// carry is taken, what would change behaviour the simulator does not model is refused.

#include <gtest/gtest.h>

#include <fstream>

#include "../TempDir.h"
#include "SimFixture.h"
#include "util/Encoding.h"

namespace {

using namespace simtest;

struct ScriptCase {
    const char* name;
    const char* script;  // GO-separated, run from master
    const char* check;   // a query on Norvan001 after the script
    const char* expected;
};

const ScriptCase kTaken[] = {
    {"DatabaseWithFilesOptionsAndFullTextBlock",
     "USE [master]\nGO\n"
     "/****** Object:  Database [Kunde]    Script Date: 14.12.2026 09:00:00 ******/\n"
     "CREATE DATABASE [Kunde]\n CONTAINMENT = NONE\n ON  PRIMARY \n"
     "( NAME = N'Kunde', FILENAME = N'C:\\Data\\Kunde.mdf' , SIZE = 8192KB , MAXSIZE = "
     "UNLIMITED, FILEGROWTH = 65536KB )\n LOG ON \n"
     "( NAME = N'Kunde_log', FILENAME = N'C:\\Data\\Kunde_log.ldf' , SIZE = 8192KB , MAXSIZE = "
     "2048GB , FILEGROWTH = 65536KB )\n COLLATE Latin1_General_CI_AS\n"
     " WITH CATALOG_COLLATION = DATABASE_DEFAULT\nGO\n"
     "ALTER DATABASE [Kunde] SET COMPATIBILITY_LEVEL = 110\nGO\n"
     "IF (1 = FULLTEXTSERVICEPROPERTY('IsFullTextInstalled'))\nbegin\n"
     "EXEC [Kunde].[dbo].[sp_fulltext_database] @action = 'enable'\nend\nGO\n"
     "ALTER DATABASE [Kunde] SET ANSI_NULL_DEFAULT OFF \nGO\n"
     "ALTER DATABASE [Kunde] SET ANSI_NULLS OFF \nGO\n"
     "ALTER DATABASE [Kunde] SET ANSI_PADDING OFF \nGO\n"
     "ALTER DATABASE [Kunde] SET ARITHABORT OFF \nGO\n"
     "ALTER DATABASE [Kunde] SET AUTO_CLOSE ON \nGO\n"
     "ALTER DATABASE [Kunde] SET AUTO_UPDATE_STATISTICS ON \nGO\n"
     "ALTER DATABASE [Kunde] SET CURSOR_DEFAULT  GLOBAL \nGO\n"
     "ALTER DATABASE [Kunde] SET QUOTED_IDENTIFIER OFF \nGO\n"
     "ALTER DATABASE [Kunde] SET  DISABLE_BROKER \nGO\n"
     "ALTER DATABASE [Kunde] SET PARAMETERIZATION SIMPLE \nGO\n"
     "ALTER DATABASE [Kunde] SET RECOVERY FULL \nGO\n"
     "ALTER DATABASE [Kunde] SET  MULTI_USER \nGO\n"
     "ALTER DATABASE [Kunde] SET PAGE_VERIFY CHECKSUM  \nGO\n"
     "ALTER DATABASE [Kunde] SET FILESTREAM( NON_TRANSACTED_ACCESS = OFF ) \nGO\n"
     "ALTER DATABASE [Kunde] SET TARGET_RECOVERY_TIME = 60 SECONDS \nGO\n"
     "ALTER DATABASE [Kunde] SET DELAYED_DURABILITY = DISABLED \nGO\n"
     "EXEC sys.sp_db_vardecimal_storage_format N'Kunde', N'ON'\nGO\n"
     "ALTER DATABASE [Kunde] SET QUERY_STORE = ON\nGO\n"
     "ALTER DATABASE [Kunde] SET QUERY_STORE (OPERATION_MODE = READ_WRITE, MAX_STORAGE_SIZE_MB = "
     "1000)\nGO\n"
     "USE [Kunde]\nGO\n"
     "ALTER DATABASE SCOPED CONFIGURATION SET LEGACY_CARDINALITY_ESTIMATION = Off;\nGO\n"
     "USE [master]\nGO\n"
     "ALTER DATABASE [Kunde] SET  READ_WRITE \nGO\n",
     "SELECT COUNT(*) FROM sys.databases WHERE name = 'Kunde'", "1"},
    {"TableWithKeysDefaultsRowsAndExtendedProperty",
     "USE [Norvan001]\nGO\n"
     "/****** Object:  Table [dbo].[Kasse]    Script Date: 14.12.2026 09:00:00 ******/\n"
     "SET ANSI_NULLS ON\nGO\nSET QUOTED_IDENTIFIER ON\nGO\nSET ANSI_PADDING ON\nGO\n"
     "CREATE TABLE [dbo].[Kasse](\n\t[Nr] [int] IDENTITY(1,1) NOT NULL,\n\t[AdrNr] [int] NULL,\n"
     "\t[Text] [varchar](60) NULL,\n\t[Datum] [datetime] NULL,\n\t[Betrag] [decimal](18, 2) NULL,\n"
     " CONSTRAINT [PK_Kasse] PRIMARY KEY CLUSTERED \n(\n\t[Nr] ASC\n)WITH (PAD_INDEX = OFF, "
     "STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS "
     "= ON, OPTIMIZE_FOR_SEQUENTIAL_KEY = OFF) ON [PRIMARY]\n) ON [PRIMARY] TEXTIMAGE_ON "
     "[PRIMARY]\nGO\nSET ANSI_PADDING OFF\nGO\n"
     "SET IDENTITY_INSERT [dbo].[Kasse] ON \nGO\n"
     "INSERT [dbo].[Kasse] ([Nr], [AdrNr], [Text], [Datum], [Betrag]) VALUES (7, 1, N'Beitrag', "
     "CAST(N'2020-01-31T00:00:00.000' AS DateTime), CAST(12.50 AS Decimal(18, 2)))\nGO\n"
     "SET IDENTITY_INSERT [dbo].[Kasse] OFF\nGO\n"
     "CREATE NONCLUSTERED INDEX [IX_Kasse_AdrNr] ON [dbo].[Kasse]\n(\n\t[AdrNr] ASC\n)WITH "
     "(PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, SORT_IN_TEMPDB = OFF, DROP_EXISTING = OFF, "
     "ONLINE = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]\nGO\n"
     "ALTER TABLE [dbo].[Kasse] ADD  CONSTRAINT [DF_Kasse_Betrag]  DEFAULT ((0)) FOR [Betrag]\n"
     "GO\nALTER TABLE [dbo].[Kasse] ADD  DEFAULT (getdate()) FOR [Datum]\nGO\n"
     "ALTER TABLE [dbo].[Kasse]  WITH CHECK ADD  CONSTRAINT [FK_Kasse_Adresse] FOREIGN "
     "KEY([AdrNr])\nREFERENCES [dbo].[Adresse] ([AdrNr])\nGO\n"
     "ALTER TABLE [dbo].[Kasse] CHECK CONSTRAINT [FK_Kasse_Adresse]\nGO\n"
     "EXEC sys.sp_addextendedproperty @name=N'MS_Description', @value=N'Kassenbuch' , "
     "@level0type=N'SCHEMA',@level0name=N'dbo', @level1type=N'TABLE',@level1name=N'Kasse'\nGO\n"
     "INSERT [dbo].[Kasse] ([AdrNr]) VALUES (2)\nGO\n",
     "SELECT CAST(Nr AS varchar(5)) + ',' + ISNULL(Text, '-') + ',' + CAST(Betrag AS varchar(20)) "
     "+ ',' + CAST((SELECT COUNT(*) FROM sys.default_constraints WHERE parent_object_id = "
     "OBJECT_ID('Kasse')) AS varchar(5)) FROM Kasse ORDER BY Nr DESC",
     "8,-,0.00,2"},
    {"RoutinesThroughSpExecutesql",
     "USE [Norvan001]\nGO\nSET ANSI_NULLS ON\nGO\nSET QUOTED_IDENTIFIER ON\nGO\n"
     "IF NOT EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[fDoppelt]') "
     "AND type in (N'FN', N'IF', N'TF', N'FS', N'FT'))\nBEGIN\n"
     "execute dbo.sp_executesql @statement = N'CREATE FUNCTION [dbo].[fDoppelt] (@x int)\n"
     "RETURNS int AS\nBEGIN\n  RETURN @x * 2 -- ''doppelt''\nEND\n' \nEND\nGO\n"
     "EXEC dbo.sp_executesql @statement = N'CREATE VIEW [dbo].[vOrte] AS SELECT Ort FROM Adresse "
     "WHERE Ort IS NOT NULL'\nGO\n",
     "SELECT CAST(dbo.fDoppelt(21) AS varchar(5)) + ',' + CAST((SELECT COUNT(*) FROM vOrte) AS "
     "varchar(5))",
     "42,2"},
    {"UsersRolesSchemasGrantsAndTriggers",
     "USE [Norvan001]\nGO\n"
     "CREATE USER [norvan] FOR LOGIN [norvan] WITH DEFAULT_SCHEMA=[dbo]\nGO\n"
     "CREATE ROLE [Buchhaltung]\nGO\nALTER ROLE [db_owner] ADD MEMBER [norvan]\nGO\n"
     "ALTER ROLE [Buchhaltung] ADD MEMBER [norvan]\nGO\n"
     "CREATE SCHEMA [Archiv] AUTHORIZATION [dbo]\nGO\n"
     "GRANT CONNECT TO [norvan] AS [dbo]\nGO\n"
     "GRANT SELECT ON [dbo].[Adresse] TO [Buchhaltung] AS [dbo]\nGO\n"
     "DENY DELETE ON [dbo].[Adresse] TO [Buchhaltung] CASCADE AS [dbo]\nGO\n"
     "CREATE TRIGGER [dbo].[trAdresse] ON [dbo].[Adresse] AFTER UPDATE AS\nBEGIN\n"
     "  SET NOCOUNT ON\nEND\nGO\nALTER TABLE [dbo].[Adresse] ENABLE TRIGGER [trAdresse]\nGO\n",
     "SELECT COUNT(*) FROM sys.objects WHERE name = 'trAdresse'", "1"},
    {"AnsiPaddingOffTakesColumnsItDoesNotGovern",
     "USE [Norvan001]\nGO\nSET ANSI_PADDING OFF\nGO\n"
     "CREATE TABLE [dbo].[N1]([a] [int] NULL, [b] [nvarchar](10) NULL, [c] [varchar](max) NULL)\n"
     "GO\nSET ANSI_PADDING ON\nGO\nCREATE TABLE [dbo].[N2]([a] [varchar](10) NULL)\nGO\n",
     "SELECT COUNT(*) FROM sys.tables WHERE name IN ('N1', 'N2')", "2"},
};

class GeneratedScript : public Sim, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(GeneratedScript, LoadsAsTheServerTakesIt) {
    const ScriptCase& c = GetParam();
    try {
        server.runScript(c.script);
    } catch (const Error& e) {
        FAIL() << fullMessage(e);
    }
    EXPECT_EQ(one(c.check), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratedScript, ::testing::ValuesIn(kTaken),
                         [](const auto& i) { return std::string(i.param.name); });

struct RefusedCase {
    const char* name;
    const char* script;
    const char* message;  // the start of the failure's message
};

const RefusedCase kRefused[] = {
    {"PartialContainment", "CREATE DATABASE [K] CONTAINMENT = PARTIAL",
     "Simulated server: unsupported statement: CREATE DATABASE [K] CONTAINMENT = PARTIAL"},
    {"OtherCollation", "CREATE DATABASE [K] COLLATE SQL_Latin1_General_CP1_CI_AS",
     "Simulated server: unsupported statement: SQL_Latin1_General_CP1_CI_AS"},
    {"DefaultLanguage", "CREATE DATABASE [K] WITH DEFAULT_LANGUAGE = German",
     "Simulated server: unsupported statement: CREATE DATABASE [K] WITH DEFAULT_LANGUAGE"},
    {"Attach", "CREATE DATABASE [K] ON (FILENAME = N'C:\\K.mdf') FOR ATTACH",
     "Simulated server: unsupported statement: CREATE DATABASE [K] ON"},
    {"ReadOnly", "ALTER DATABASE [Norvan001] SET READ_ONLY",
     "Simulated server: unsupported statement: ALTER DATABASE [Norvan001] SET READ_ONLY"},
    {"SingleUser", "ALTER DATABASE [Norvan001] SET SINGLE_USER WITH ROLLBACK IMMEDIATE",
     "Simulated server: unsupported statement: ALTER DATABASE [Norvan001] SET SINGLE_USER"},
    {"OldCompatibilityLevel", "ALTER DATABASE [Norvan001] SET COMPATIBILITY_LEVEL = 90",
     "Simulated server: unsupported statement: ALTER DATABASE [Norvan001] SET "
     "COMPATIBILITY_LEVEL = 90"},
    {"RoundingAborts", "ALTER DATABASE [Norvan001] SET NUMERIC_ROUNDABORT ON",
     "Simulated server: unsupported statement: ALTER DATABASE [Norvan001] SET NUMERIC_ROUNDABORT"},
    {"UnknownOption", "ALTER DATABASE [Norvan001] SET TWO_DIGIT_YEAR_CUTOFF = 2030",
     "Simulated server: unsupported statement: ALTER DATABASE [Norvan001] SET TWO_DIGIT"},
    {"ModifyFile", "ALTER DATABASE [Norvan001] MODIFY FILE (NAME = N'x', SIZE = 10MB)",
     "Simulated server: unsupported statement: ALTER DATABASE [Norvan001] MODIFY FILE"},
    {"MissingDatabase", "ALTER DATABASE [Nirgends] SET RECOVERY SIMPLE",
     "User does not have permission to alter database 'Nirgends', the database does not exist"},
    {"FullTextOfMissingDatabase", "EXEC [Nirgends].[dbo].[sp_fulltext_database] @action = 'enable'",
     "Database 'Nirgends' does not exist."},
    {"OtherProcedure", "EXEC dbo.sp_rename N'Adresse.Ort', N'Stadt', 'COLUMN'",
     "Simulated server: unsupported statement: EXEC dbo.sp_rename"},
    {"ExecutesqlWithParameters", "EXEC sp_executesql N'SELECT @p', N'@p int', @p = 1",
     "Simulated server: unsupported statement: EXEC sp_executesql N'SELECT @p'"},
    {"ExecutesqlOfAVariable", "DECLARE @s nvarchar(100) = N'SELECT 1'\nEXEC sp_executesql @s",
     "Simulated server: unsupported statement: EXEC sp_executesql @s"},
    {"ExecutesqlReportsItsBatchError",
     "EXEC dbo.sp_executesql @statement = N'CREATE VIEW v AS SELECT Nirgends FROM Adresse'",
     "Invalid column name 'Nirgends'."},
    {"SchemaWithElements", "CREATE SCHEMA [Archiv] CREATE TABLE T (x int)",
     "Simulated server: unsupported statement: CREATE SCHEMA [Archiv] CREATE TABLE"},
    {"ColumnUnderAnsiPaddingOff",
     "SET ANSI_PADDING OFF\nCREATE TABLE [dbo].[P]([a] [int] NULL, [b] [char](10) NULL)",
     "Simulated server: unsupported statement: CREATE TABLE [dbo].[P]([a] [int] NULL, [b] "
     "[char](10) NULL) (column 'b' under SET ANSI_PADDING OFF"},
    {"ColumnAddedUnderAnsiPaddingOff",
     "SET ANSI_PADDING OFF\nALTER TABLE [dbo].[Adresse] ADD [Plz] [varchar](5) NULL",
     "Simulated server: unsupported statement: ALTER TABLE [dbo].[Adresse] ADD [Plz]"},
    {"CheckConstraint",
     "ALTER TABLE [dbo].[Adresse]  WITH CHECK ADD  CONSTRAINT [CK_Adresse] CHECK  "
     "(([AdrNr]>(0)))",
     "Simulated server: unsupported statement: CHECK"},
    {"IndexRebuiltInPlace",
     "CREATE INDEX [IX_O] ON [dbo].[Adresse] ([Ort]) WITH (DROP_EXISTING = ON)",
     "Simulated server: unsupported statement: DROP_EXISTING = ON"},
    {"ExistenceCheckOfAUser",
     "IF NOT EXISTS (SELECT * FROM sys.database_principals WHERE name = N'norvan')\n"
     "CREATE USER [norvan] FOR LOGIN [norvan] WITH DEFAULT_SCHEMA=[dbo]",
     "Invalid object name 'sys.database_principals'."},
    {"ExistenceCheckOfADescription",
     "IF NOT EXISTS (SELECT * FROM sys.fn_listextendedproperty(N'MS_Description' , "
     "N'SCHEMA',N'dbo', N'TABLE',N'Adresse', NULL,NULL))\nEXEC sys.sp_addextendedproperty "
     "@name=N'MS_Description', @value=N'x' , @level0type=N'SCHEMA',@level0name=N'dbo', "
     "@level1type=N'TABLE',@level1name=N'Adresse'",
     "Invalid object name 'sys.fn_listextendedproperty'."},
    {"AlterRoleRename", "ALTER ROLE [Buchhaltung] WITH NAME = [Kasse]",
     "Simulated server: unsupported statement: ALTER ROLE [Buchhaltung] WITH NAME"},
    {"OtherFullTextProperty", "SELECT FULLTEXTSERVICEPROPERTY('LoadOSResources')",
     "Simulated server: unsupported function: FULLTEXTSERVICEPROPERTY('LoadOSResources')"},
};

class RefusedScript : public Sim, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedScript, FailsNamingWhatIsRefused) {
    const RefusedCase& c = GetParam();
    const std::string message = error(c.script);
    EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedScript, ::testing::ValuesIn(kRefused),
                         [](const auto& i) { return std::string(i.param.name); });

// sp_executesql's statement is a batch of its own: a USE inside it ends with it, and an error in
// it ends only that batch, the outer one going on.
TEST_F(Sim, ExecutesqlRunsItsStatementAsABatchOfItsOwn) {
    EXPECT_EQ(error("EXEC sp_executesql N'USE Norvan'\nCREATE TABLE Hier (x int)"), "<no error>");
    EXPECT_EQ(one("SELECT COUNT(*) FROM sys.tables WHERE name = 'Hier'"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM sys.tables WHERE name = 'Hier'", "Norvan"), "0");
    EXPECT_EQ(error("EXEC sp_executesql N'SELECT * FROM Nirgends'\nCREATE TABLE Danach (x int)"),
              "Invalid object name 'Nirgends'.");
    EXPECT_EQ(one("SELECT COUNT(*) FROM sys.tables WHERE name = 'Danach'"), "1");
    // Called through another database's name, it runs there.
    x("EXEC [Norvan].[dbo].[sp_executesql] @statement = N'CREATE TABLE Dort (x int)'");
    EXPECT_EQ(one("SELECT COUNT(*) FROM sys.tables WHERE name = 'Dort'", "Norvan"), "1");
}

}  // namespace

// The generator saves a script as "Unicode text" (UTF-16 with a byte order mark) or as "ANSI
// text" (Windows-1252); a file written here is UTF-8.
TEST(SimScriptFiles, AreReadInEachFormTheGeneratorSaves) {
    const std::string script =
        "CREATE TABLE T (s varchar(20))\nGO\nINSERT [dbo].[T] ([s]) "
        "VALUES (N'Übungsleiter')\nGO\n";
    std::string utf16 = "\xFF\xFE";
    for (char16_t u : norvan::util::utf8ToUtf16(script)) {
        utf16 += static_cast<char>(u & 0xFF);
        utf16 += static_cast<char>(u >> 8);
    }
    const struct {
        const char* name;
        std::string bytes;
    } forms[] = {
        {"UTF-8", script},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + script},
        {"UTF-16 with a mark", utf16},
        {"Windows-1252", norvan::util::utf8ToCp1252(script)},
    };
    norvan::testing::TempDir dir;
    for (const auto& form : forms) {
        const auto file = dir.path() / "script.sql";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << form.bytes;
        Server server;
        server.runScriptFile(file);
        EXPECT_EQ(server.query("master", "SELECT s FROM T").rows.at(0).at(0), "Übungsleiter")
            << form.name;
    }
    // UTF-16 that lost its mark is refused, not read as something else.
    const auto file = dir.path() / "unmarked.sql";
    std::ofstream(file, std::ios::binary) << utf16.substr(2);
    Server server;
    try {
        server.runScriptFile(file);
        ADD_FAILURE() << "an unmarked UTF-16 file was read";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot read the script file"), std::string::npos)
            << e.what();
    }
}
